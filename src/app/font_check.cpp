#include "app/font_check.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/ui/font_catalogue.h"
#include "platform/sdl/font_lookup.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::ui::CataloguedFont;

// What is wrong with the file itself, before any face is opened; empty if nothing.
std::string FileProblem(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);  // follows symlinks
    if (!fs::exists(status)) return "missing";
    if (!fs::is_regular_file(status)) return "not a regular file";
    if (!std::ifstream(path, std::ios::binary).is_open()) return "not readable";
    return "";
}

bool HasInk(const engine::Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 0) return true;
    return false;
}

// The languages a role's font serves, for the player-facing part of a note.
const char* LanguagesOf(const CataloguedFont& entry) {
    const std::string lang = entry.lang;
    if (lang == "hi") return "Hindi";
    if (lang == "ja") return "Japanese";
    if (lang == "ko") return "Korean";
    return "its languages";
}

}  // namespace

std::string FaceProblem(engine::TextRasterizer& text, const engine::FontFace& face,
                        const std::string& sample) {
    std::string why = FileProblem(face.path);
    if (!why.empty()) return why;
    if (!text.ProbeFace(face, &why)) return why;
    if (!text.CanRender(face, sample)) return "lacks glyphs for \"" + sample + "\"";
    // Word by word: a font cut short draws its first glyphs and nothing after.
    // At the size CanRender opened, so the face is opened once.
    std::istringstream words(sample);
    for (std::string word; words >> word;)
        if (!HasInk(text.RenderLine(face, 16, word))) return "draws nothing for \"" + word + "\"";
    return "";
}

namespace {

// The first entry under `folder` that is neither a regular file nor a
// folder (nor a link to one), or empty. A few thousand entries at most are
// looked at: a font folder holds far fewer.
std::string NotPlainEntry(const std::string& folder) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    int seen = 0;
    for (; !ec && it != fs::recursive_directory_iterator() && seen < 20000; it.increment(ec), ++seen) {
        std::error_code statError;
        const fs::file_status st = it->status(statError);  // through links
        if (statError) continue;                            // a dangling link is skipped by the scan
        if (fs::is_regular_file(st) || fs::is_directory(st)) continue;
        return it->path().string() + (fs::is_fifo(st) ? " is a FIFO" : " is not a regular file");
    }
    return {};
}

}  // namespace

FontSetup SetUpFonts(engine::TextRasterizer& text, const std::string& folder) {
    FontSetup setup;
    engine::ui::SetFontFolder(folder);
    if (!folder.empty()) {
        // A wrong folder is one problem, not one per font.
        std::error_code ec;
        const fs::file_status status = fs::status(folder, ec);
        if (!fs::is_directory(status)) {
            setup.fatal.push_back(
                folder + ": font folder: " + (fs::exists(status) ? "not a folder" : "missing"));
            return setup;
        }
        // The font scan opens every file it meets, and a FIFO there would
        // hold it for ever: a folder holding anything but files and folders
        // is refused before the scan.
        if (std::string odd = NotPlainEntry(folder); !odd.empty()) {
            setup.fatal.push_back(folder + ": font folder: " + odd + "; refused");
            return setup;
        }
    }
    for (const CataloguedFont& entry : engine::ui::kFontCatalogue) {
        const auto face = platform::FindFont({entry.family, entry.style, entry.lang}, folder);
        std::string line;
        if (!face) {
            line = std::string(entry.name) + " font: " + entry.family + " " + entry.style +
                   " not found" + (folder.empty() ? "" : " in " + folder) + " (Debian package " +
                   entry.package + ")";
        } else {
            engine::FontFace placed = *face;
            placed.script = entry.script;
            engine::ui::SetCataloguedFace(entry.role, placed);
            if (const std::string why = FaceProblem(text, placed, entry.sample); !why.empty())
                line = placed.path + ": " + entry.name + " font: " + why;
        }
        if (line.empty()) continue;
        engine::ui::SetFontAvailable(entry.role, false);
        if (entry.required)
            setup.fatal.push_back(line);
        else
            setup.notes.push_back(line + "; " + LanguagesOf(entry) + " cannot be chosen");
    }
    return setup;
}

}  // namespace app
