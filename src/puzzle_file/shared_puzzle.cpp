/*
 * Packs a puzzle's definition and checksum as JSON into a PNG's text chunk, and takes it back out
 * in two steps. InspectFile reads the raw bytes and settles whether the file may be decoded at
 * all; OpenPuzzle then takes that result with the decoded pixels and the sheet, and gives the
 * puzzle once a chain of checks has passed, or else a one-phrase reason. Writer and reader both go
 * through ChecksumOf over the dumped definition, so a change to how the definition is dumped makes
 * files already shared fail their checksum.
 */
#include "puzzle_file/shared_puzzle.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "puzzle_file/checksum.h"
#include "puzzle_file/png_chunks.h"

namespace puzzle_file {

namespace {

using nlohmann::json;

json DefinitionJson(const SharedPuzzle& p) {
    const generator::Definition& d = p.definition;
    // Sixteen hex digits for 64 bits and the closing zero; a seed of 255 is written as
    // "00000000000000ff".
    char seed[17];
    std::snprintf(seed, sizeof seed, "%016llx", static_cast<unsigned long long>(p.seed));
    return json{{"format", kFormatVersion},
                {"difficulty", generator::DifficultyName(p.difficulty)},
                {"seed", seed},
                {"sheet", {p.sheet.W, p.sheet.H}},
                {"point1", {d.point1.x, d.point1.y}},
                {"angle", d.angle},
                {"distance", d.distance},
                {"decoy", generator::DecoyName(d.decoy)},
                {"isBrightMap", d.isBrightMap}};
}

// Over the definition as dumped (object keys sorted, so one text per
// definition) and the pixels' size and colour; alpha is left out, as the file
// may be written without it.
std::string ChecksumOf(const std::string& definition, const generator::Pixels& pixels) {
    Crc64 crc;
    // The order of what is fed in is part of the format. The size goes in as well as the bytes, so
    // a 2 x 3 and a 3 x 2 picture with the same colours give different sums.
    crc.Add(definition);
    crc.AddUint32(static_cast<std::uint32_t>(pixels.width));
    crc.AddUint32(static_cast<std::uint32_t>(pixels.height));
    const std::size_t count = pixels.rgba.size() / 4;
    for (std::size_t i = 0; i < count; ++i) crc.Add(&pixels.rgba[i * 4], 3);
    char text[24];
    std::snprintf(text, sizeof text, "crc64:%016llx", static_cast<unsigned long long>(crc.Value()));
    return text;
}

std::optional<float> FiniteNumber(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // The bound is tested on the double, before narrowing: 1e300 is finite as a double but has no
    // float to go to.
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<std::pair<float, float>> FinitePair(const json& j, const char* key) {
    const auto it = j.find(key);
    // Exactly two numbers are taken: [3, 4] passes, while [3], [3, 4, 5] and [3, "4"] give none.
    if (it == j.end() || !it->is_array() || it->size() != 2) return std::nullopt;
    const json& a = (*it)[0];
    const json& b = (*it)[1];
    if (!a.is_number() || !b.is_number()) return std::nullopt;
    const double x = a.get<double>(), y = b.get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return std::nullopt;
    return std::pair{static_cast<float>(x), static_cast<float>(y)};
}

std::optional<std::string> Text(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The definition's fields, each checked for its kind and range.
std::optional<SharedPuzzle> ParseDefinition(const json& j, std::string* why) {
    SharedPuzzle p;
    const auto difficulty = Text(j, "difficulty");
    const auto seed = Text(j, "seed");
    const auto sheet = FinitePair(j, "sheet");
    const auto point1 = FinitePair(j, "point1");
    const auto angle = FiniteNumber(j, "angle");
    const auto distance = FiniteNumber(j, "distance");
    const auto decoy = Text(j, "decoy");
    const auto bright = j.find("isBrightMap");
    // A missing field, one of the wrong kind and a number out of range all end here with the same
    // phrase.
    if (!difficulty || !seed || !sheet || !point1 || !angle || !distance || !decoy ||
        bright == j.end() || !bright->is_boolean()) {
        *why = "its puzzle text lacks a field";
        return std::nullopt;
    }
    const auto d = generator::DifficultyNamed(*difficulty);
    const auto k = generator::DecoyNamed(*decoy);
    // These tests must come before std::stoull, which throws on text without digits or on overflow
    // and would itself accept a sign, blanks or "0x". With 1 to 16 lowercase hex digits it can do
    // neither: "ff" gives 255, and sixteen f's just fill 64 bits.
    if (!d || !k || seed->empty() || seed->size() > 16 ||
        seed->find_first_not_of("0123456789abcdef") != std::string::npos) {
        *why = "its puzzle text has a field it cannot hold";
        return std::nullopt;
    }
    p.difficulty = *d;
    p.seed = std::stoull(*seed, nullptr, 16);
    p.sheet = {sheet->first, sheet->second};
    p.definition.point1 = {point1->first, point1->second};
    p.definition.angle = *angle;
    p.definition.distance = *distance;
    p.definition.decoy = *k;
    p.definition.isBrightMap = bright->get<bool>();
    return p;
}

Opened OpenChecked(const Inspected& inspected, const generator::Pixels& decoded,
                   generator::SheetSize sheet) {
    Opened out;
    // Each failure leaves out.puzzle empty, since it is set only after the last check.
    auto fail = [&](std::string why) {
        out.reason = std::move(why);
        return out;
    };
    if (!inspected.refusal.empty()) return fail(inspected.refusal);
    // A readable picture without a usable chunk lands here, and the reason from the chunk search
    // is passed on.
    if (!inspected.text) return fail(inspected.reason);
    const json chunk = json::parse(*inspected.text, nullptr, /*allow_exceptions=*/false);
    if (chunk.is_discarded() || !chunk.is_object()) return fail("its puzzle text is not readable");
    const auto puzzle = chunk.find("puzzle");
    if (puzzle == chunk.end() || !puzzle->is_object()) return fail("its puzzle text holds no puzzle");
    const auto format = puzzle->find("format");
    if (format == puzzle->end() || !format->is_number_integer()) return fail("its puzzle text has no version");
    // Tested before the fields are parsed, so a later layout is reported as another version and
    // not as a text that lacks a field.
    if (format->get<std::int64_t>() != kFormatVersion)
        return fail("its puzzle was made by another version of Crease");
    const auto checksum = Text(chunk, "checksum");
    if (!checksum) return fail("its puzzle has no checksum");
    std::string why;
    std::optional<SharedPuzzle> p = ParseDefinition(*puzzle, &why);
    if (!p) return fail(why);
    if (p->sheet.W != sheet.W || p->sheet.H != sheet.H) return fail("its puzzle is for another sheet");
    if (!generator::GeometryProblem(p->definition, sheet).empty())
        return fail("its puzzle's answer does not fit the sheet");
    // The buffer must match the declared size exactly, four bytes a pixel: 2 x 3 needs 24 bytes.
    // ChecksumOf counts its pixels from the buffer alone, so this ties that count to the width and
    // height.
    if (decoded.empty() || decoded.width != inspected.width || decoded.height != inspected.height ||
        decoded.rgba.size() != static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height) * 4)
        return fail("its pixels are not the ones it declares");
    // The sum is taken over the parsed object dumped again, not over the SharedPuzzle built from
    // it. Spacing and key order in the chunk therefore make no difference, but an extra field
    // does. It comes last, as it walks all the pixels.
    if (ChecksumOf(puzzle->dump(), decoded) != *checksum)
        return fail("the picture or its puzzle was changed after it was shared");
    out.puzzle = std::move(p);
    return out;
}

}  // namespace

std::string PuzzleText(const SharedPuzzle& puzzle, const generator::Pixels& printed) {
    // The stored object is parsed from the very text that was summed, so a reader who parses and
    // dumps it again arrives at the same string.
    const std::string definition = DefinitionJson(puzzle).dump();
    return json{{"puzzle", json::parse(definition)}, {"checksum", ChecksumOf(definition, printed)}}.dump();
}

// `printed` must hold the colours that `png` decodes to; if they differ, OpenPuzzle later turns
// the file down on its checksum.
std::optional<std::vector<std::uint8_t>> WithPuzzle(const std::vector<std::uint8_t>& png,
                                                     const SharedPuzzle& puzzle,
                                                     const generator::Pixels& printed) {
    return WithPngText(png, kChunkKeyword, PuzzleText(puzzle, printed));
}

Inspected InspectFile(const std::vector<std::uint8_t>& bytes, const FileLimits& limits) {
    Inspected out;
    if (bytes.size() > limits.maxBytes) {
        // Whole megabytes, rounded down, from 1 MB up; smaller caps are told in bytes. The default
        // cap reads as "32 MB".
        out.refusal = "the file is larger than " +
                      (limits.maxBytes >= (1u << 20) ? std::to_string(limits.maxBytes >> 20) + " MB"
                                                     : std::to_string(limits.maxBytes) + " bytes");
        return out;
    }
    const PngTextSearch found = FindPngText(bytes, kChunkKeyword, kMaxChunkText);
    if (!found.valid) {
        out.refusal = found.problem;
        return out;
    }
    out.width = found.width;
    out.height = found.height;
    // The product is widened to 64 bits before it is compared. Both caps matter: 8192 x 8192
    // passes the default side cap, but its 67,108,864 pixels exceed the default 24,000,000.
    if (found.width <= 0 || found.height <= 0 || found.width > limits.maxSide || found.height > limits.maxSide ||
        std::int64_t{found.width} * found.height > limits.maxPixels) {
        out.refusal = "it declares " + std::to_string(found.width) + " x " + std::to_string(found.height) +
                      " pixels, more than a picture may have here";
        return out;
    }
    // A missing chunk is no refusal: the file may still be decoded as a picture, with `text` empty
    // and `reason` saying why.
    out.text = found.text;
    out.reason = found.textProblem;
    return out;
}

Opened OpenPuzzle(const Inspected& inspected, const generator::Pixels& decoded, generator::SheetSize sheet) {
    // The parser is told not to throw; this only stands guard for an
    // allocation that fails on a hostile text.
    try {
        return OpenChecked(inspected, decoded, sheet);
    } catch (const std::exception&) {
        return Opened{std::nullopt, "its puzzle text is not readable"};
    }
}

}  // namespace puzzle_file
