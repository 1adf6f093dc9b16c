/*
 * Turns the JSON text of a level pack into sorted level entries and gathers the problems it finds
 * instead of stopping at the first bad level. LoadLevelPack reads the file and hands its bytes to
 * ParseLevelPack, which checks the sheet, then each entry, then the numbering of the whole list. A
 * single Reader serves the whole parse: it holds the current level's name and merges repeated
 * complaints, whose counts are added at the very end. A pack can come back together with errors,
 * so callers have to ask ok() and not just look for a pack.
 */
#include "content/level_pack.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/file_access.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "paper/plane.h"

namespace crease::content {

using engine::Vector3;
using nlohmann::json;

// The normal is worked out to point from point1 toward the sheet centre, so the pack file gives no
// side. At angle 0 with point1 (0, -1) it is (0, 1); with point1 (0, 1) it flips to (0, -1).
AnswerGeometry LevelEntry::Answer() const {
    AnswerGeometry a;
    a.point1 = point1;
    a.angle = angle;
    a.distance = distance;
    a.normal = NormalToward(angle, point1, {0, 0});
    return a;
}

namespace {

// The error texts below spell out this limit and the sheet limits as plain words, so a changed
// value needs its message changed too.
constexpr float kMinFoldDistance = 1.5f;
// The sheet's half sides in world units, and how much longer one may be.
constexpr long long kMaxLevelNumber = 10000;
constexpr float kMinSheetRatio = 1, kMaxSheetRatio = 100, kMaxSheetAspect = 4;
// The largest sheet the level screen shows whole: the camera's portrait view
// (19.2 units up and 10.8 across from its centre) holds a 9 x 12 sheet
// between the level plate and the buttons. A larger one would run off the screen.
constexpr float kMaxShownW = 9, kMaxShownH = 12;

// Holds references to the file name and the error list, so both must outlive it. While it is in
// use the list may only grow, because kinds remembers positions in it.
struct Reader {
    const std::string& file;
    std::vector<std::string>& errors;
    std::string where;  // "level 3"

    // One line per kind of problem: the first place it shows, and a count
    // of the others (a broken sheet would fail every level alike).
    std::map<std::string, std::pair<size_t, int>> kinds;  // "field: what" -> line, repeats

    void Fail(const std::string& field, const std::string& what) {
        // The key leaves out the level, so the same complaint from 60 levels becomes one line
        // naming the first, later ended with "(and 59 more like it)". The stored position is the
        // size before the push below, which is the place the new line takes.
        auto [it, isNew] = kinds.try_emplace(field + ": " + what, errors.size(), 0);
        if (!isNew) {
            ++it->second.second;
            return;
        }
        errors.push_back(file + ": " + (where.empty() ? "" : where + ": ") + field + ": " + what);
    }
    // Run this once, after the last Fail: a second run would append the counts again, and a repeat
    // reported later would not show.
    void CountRepeats() {
        for (const auto& [kind, at] : kinds)
            if (at.second > 0)
                errors[at.first] += " (and " + std::to_string(at.second) + " more like it)";
    }
    // On failure `out` is left untouched, so the caller's default stays in place.
    bool Number(const json& o, const char* key, float& out, bool required = true) {
        if (!o.contains(key)) {
            if (required) Fail(key, "missing");
            return false;
        }
        if (!o[key].is_number()) {
            Fail(key, "must be a number");
            return false;
        }
        if (!FitsFloat(o[key])) {
            Fail(key, "must be finite");
            return false;
        }
        out = o[key].get<float>();
        return true;
    }
    // A JSON number narrowed to float only when it fits (1e308 does not).
    static bool FitsFloat(const json& v) {
        // Compared as a double first, because converting a value beyond the float range is
        // undefined in C++.
        const double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
    }
    bool Vec2(const json& o, const char* key, engine::Vector2& out) {
        if (!o.contains(key)) return Fail(key, "missing"), false;
        const json& v = o[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !FitsFloat(v[0]) || !FitsFloat(v[1]))
            return Fail(key, "must be [x, y]"), false;
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    // Takes the colour value itself, not its parent object, so the key serves only the message and
    // can be a path such as "background.top". The parts are gathered first, so a bad third number
    // leaves `out` unchanged.
    bool Colour(const json& v, const char* key, engine::Color& out) {
        if (!v.is_array() || v.size() != 3)
            return Fail(key, "must be [r, g, b] from 0 to 1"), false;
        float c[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!v[i].is_number() || !(v[i].get<double>() >= 0) || v[i].get<double>() > 1)
                return Fail(key, "must be [r, g, b] from 0 to 1"), false;
            c[i] = v[i].get<float>();
        }
        out = {c[0], c[1], c[2], 1};
        return true;
    }
};

std::optional<Decoy> DecoyNamed(const std::string& s) {
    if (s == "mirror") return Decoy::Mirror;
    if (s == "stretch") return Decoy::Stretch;
    if (s == "repeat") return Decoy::Repeat;
    if (s == "blank") return Decoy::Blank;
    return std::nullopt;
}

// Whole parts are compared: "birds/../owl.svg" is refused because ".." would climb out of its
// folder, while "owl..svg" passes. An empty part, as in "birds//owl.svg", is refused as well.
bool SafeRelativePath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part.empty() || part == "..") return false;
    return true;
}

}  // namespace

// Runs every check even after one fails. Each message must have the form "field: text", since
// ParseLevelPack splits it there.
std::vector<std::string> ValidateLevelGeometry(const LevelEntry& e, SheetSize sheet) {
    std::vector<std::string> problems;
    const AnswerGeometry a = e.Answer();
    auto inside = [&](engine::Vector2 p) {
        // Strict comparison: a point exactly on the sheet's edge counts as outside.
        return std::fabs(p.x) < sheet.W && std::fabs(p.y) < sheet.H;
    };
    if (!inside(a.point1)) problems.push_back("point1: lies outside the sheet");
    if (!inside(a.point2())) problems.push_back("distance: answer point 2 lies outside the sheet");
    if (e.distance < kMinFoldDistance) problems.push_back("distance: must be at least 1.5");
    const Vector3 p0{-sheet.W, -sheet.H, 0}, p1{-sheet.W, sheet.H, 0}, p2{sheet.W, -sheet.H, 0},
        p3{sheet.W, sheet.H, 0};
    for (auto [name, point] : {std::pair{"point1", a.point1}, std::pair{"point2", a.point2()}}) {
        const auto r = paper::BorderCrossings(point, e.angle, p3, p2, p0, p1, sheet.W, sheet.H);
        // A line that barely clips a corner counts as missing the sheet. Cutting off 0.5 along
        // both sides gives a crossing of about 0.71, under the required 1.
        if (engine::Vector2::Distance(r[0], r[1]) < 1.0f)
            problems.push_back(std::string("angle: the answer line through ") + name +
                               " does not cross the sheet");
    }
    // The centre inside the strip: both tap orders fold the right way, and
    // the dragged part is the small one.
    const float sCentre = engine::Vector2::Dot(engine::Vector2{0, 0} - a.point1, a.normal);
    if (!(sCentre > 0 && sCentre < a.distance))
        problems.push_back("point1: the sheet centre must lie strictly between the answer lines");
    return problems;
}

// Returns early, without a pack, when the text is not JSON, the top is not an object or the level
// list is absent. Other problems are recorded and parsing goes on.
LoadResult ParseLevelPack(const std::string& text, const std::string& file, int requiredCount) {
    LoadResult result;
    std::string why;
    const json root = engine::ParseJsonText(text, &why);
    if (root.is_discarded()) {
        result.errors.push_back(file + ": " + why);
        return result;
    }
    Reader r{file, result.errors, "", {}};
    if (!root.is_object()) {
        r.Fail("(top)", "must be an object");
        return result;
    }
    LevelPack pack;
    bool sheetOk = true;  // without a sheet no level's geometry can be checked
    // A pack without a "sheet" keeps the default size, and its levels are still checked against
    // that.
    if (root.contains("sheet")) {
        const json& sheet = root["sheet"];
        if (!sheet.is_object()) {
            r.Fail("sheet", "must be an object with widthRatio and heightRatio");
            sheetOk = false;
        } else {
            sheetOk = r.Number(sheet, "widthRatio", pack.sheet.W) &&
                      r.Number(sheet, "heightRatio", pack.sheet.H);
            // Compared as written, before any arithmetic on them.
            auto inRange = [](float v) { return v >= kMinSheetRatio && v <= kMaxSheetRatio; };
            // The first limit broken is the only one reported. A 100 by 20 sheet is in range but
            // fails on its sides, 5 to 1; a 12 by 9 sheet passes both of these and fails only on
            // the width the screen can show.
            if (sheetOk && (!inRange(pack.sheet.W) || !inRange(pack.sheet.H))) {
                r.Fail("sheet", "widthRatio and heightRatio must be from 1 to 100");
                sheetOk = false;
            } else if (sheetOk && std::max(pack.sheet.W, pack.sheet.H) >
                                      kMaxSheetAspect * std::min(pack.sheet.W, pack.sheet.H)) {
                r.Fail("sheet", "one side may be at most 4 times the other");
                sheetOk = false;
            } else if (sheetOk && (pack.sheet.W > kMaxShownW || pack.sheet.H > kMaxShownH)) {
                r.Fail("sheet",
                       "widthRatio may be at most 9 and heightRatio at most 12: the level screen "
                       "shows no larger sheet");
                sheetOk = false;
            }
        }
    }
    if (!root.contains("levels") || !root["levels"].is_array()) {
        r.Fail("levels", "missing or not a list");
        return result;
    }
    std::set<int> seen;
    for (const json& item : root["levels"]) {
        LevelEntry e;
        // Cleared until this entry's own number is known, or a complaint would name the level
        // before it.
        r.where = "";
        if (!item.is_object()) {
            r.Fail("levels", "every entry must be an object");
            continue;
        }
        // A number written as 3.0 is not an integer to the JSON library and is refused. Entries
        // skipped here are missing from the pack, so the numbering check below may complain as
        // well.
        if (!item.contains("level") || !item["level"].is_number_integer()) {
            r.Fail("level", "missing or not a whole number");
            continue;
        }
        // Checked as a long long before narrowing: 4294967297 would typically become 1 as an int
        // and pass for level 1.
        if (item["level"].get<long long>() < 1 ||
            item["level"].get<long long>() > kMaxLevelNumber) {
            r.Fail("level", "must be from 1 to " + std::to_string(kMaxLevelNumber));
            continue;
        }
        e.level = item["level"].get<int>();
        r.where = "level " + std::to_string(e.level);
        // A repeated level is reported but not dropped, so its other fields are still checked.
        if (!seen.insert(e.level).second) r.Fail("level", "appears twice");
        // When both keys are given, "svg" wins and "painted" is not looked at.
        if (item.contains("svg")) {
            if (!item["svg"].is_string() || !SafeRelativePath(item["svg"].get<std::string>()))
                r.Fail("svg", "must be a relative path inside the picture folder");
            else
                e.svg = item["svg"].get<std::string>();
        } else if (item.contains("painted") && item["painted"].is_string()) {
            e.painted = item["painted"].get<std::string>();
            if (e.painted != "landscape")
                r.Fail("painted", "unknown picture \"" + engine::QuotedExcerpt(e.painted) + "\"");
        } else {
            r.Fail("svg", "missing (or give \"painted\")");
        }
        if (item.contains("background")) {
            const json& bg = item["background"];
            // Either an object with both ends of a gradient or one plain colour. An object lacking
            // an end falls through to the plain case and is reported as not being [r, g, b].
            if (bg.is_object() && bg.contains("top") && bg.contains("bottom")) {
                r.Colour(bg["top"], "background.top", e.backgroundTop);
                r.Colour(bg["bottom"], "background.bottom", e.backgroundBottom);
            } else if (r.Colour(bg, "background", e.backgroundTop)) {
                e.backgroundBottom = e.backgroundTop;
            }
        }
        // A field that fails keeps its default and reading goes on, so one run shows the entry's
        // other problems too. The geometry checks below then work with that default.
        r.Vec2(item, "point1", e.point1);
        r.Number(item, "angle", e.angle);
        r.Number(item, "distance", e.distance);
        // Number comes first, so the range is tested only on a value that was read. Without the
        // key the default share stays.
        if (item.contains("motifScale") && r.Number(item, "motifScale", e.motifScale) &&
            (e.motifScale < 0.2f || e.motifScale > 1.0f))
            r.Fail("motifScale", "must be from 0.2 to 1");
        if (item.contains("decoy")) {
            const auto d = item["decoy"].is_string() ? DecoyNamed(item["decoy"].get<std::string>())
                                                     : std::nullopt;
            if (!d)
                r.Fail("decoy", "must be one of mirror, stretch, repeat, blank");
            else
                e.decoy = *d;
        }
        if (item.contains("isBrightMap")) {
            if (!item["isBrightMap"].is_boolean())
                r.Fail("isBrightMap", "must be true or false");
            else
                e.isBrightMap = item["isBrightMap"].get<bool>();
        }
        if (item.contains("keyword") && item["keyword"].is_string())
            e.keyword = item["keyword"].get<std::string>();
        if (sheetOk)
            for (const std::string& p : ValidateLevelGeometry(e, pack.sheet)) {
                // Takes "point1: lies outside the sheet" apart into field and text, skipping the
                // colon and the space, so that Fail can put the level in front and merge repeats.
                const size_t colon = p.find(':');
                r.Fail(p.substr(0, colon), p.substr(colon + 2));
            }
        pack.levels.push_back(std::move(e));
    }
    r.where = "";
    // Entries may stand in any order in the file; sorting puts level n at index n - 1 once the
    // check below holds.
    std::sort(pack.levels.begin(), pack.levels.end(),
              [](const LevelEntry& a, const LevelEntry& b) { return a.level < b.level; });
    for (size_t i = 0; i < pack.levels.size(); ++i)
        if (pack.levels[i].level != static_cast<int>(i) + 1) {
            // Levels 1, 2 and 4 fail at index 2, where 3 was expected, and level 3 is named as
            // missing. Only the first mismatch is reported, as a gap puts the entries after it out
            // of place too.
            r.Fail("levels", "levels must be numbered 1 to " + std::to_string(pack.levels.size()) +
                                 " without gaps (level " + std::to_string(i + 1) + " is missing)");
            break;
        }
    if (pack.levels.empty()) r.Fail("levels", "the pack has no level");
    if (requiredCount > 0 && static_cast<int>(pack.levels.size()) != requiredCount)
        r.Fail("levels", "the game needs exactly " + std::to_string(requiredCount) +
                             " levels, the pack has " + std::to_string(pack.levels.size()));
    r.CountRepeats();
    // The pack is handed over even when errors were recorded.
    result.pack = std::move(pack);
    return result;
}

// The path doubles as the file name at the start of each message. Reading is capped at 4 MiB, and
// a failed read returns one error and no pack.
LoadResult LoadLevelPack(const std::string& path, int requiredCount) {
    // The shipped pack is some 16 KB.
    constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    const engine::FileRead read = engine::ReadRegularFile(path, kMaxBytes);
    if (!read.ok) {
        LoadResult r;
        r.errors.push_back(read.missing ? path + ": cannot be read" : read.error);
        return r;
    }
    return ParseLevelPack(read.bytes, path, requiredCount);
}

}  // namespace crease::content
