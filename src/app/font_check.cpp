#include "app/font_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/ui/font_catalogue.h"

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

}  // namespace

std::vector<std::string> CheckFonts(engine::TextRasterizer& text, const std::string& folder) {
    std::vector<std::string> problems;
    // A wrong folder is one problem, not one per font.
    std::error_code ec;
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::is_directory(folderStatus)) {
        problems.push_back(
            folder + ": font folder: " + (fs::exists(folderStatus) ? "not a folder" : "missing"));
        return problems;
    }
    std::vector<std::string> checked;
    for (const CataloguedFont& entry : engine::ui::kFontCatalogue) {
        const engine::FontFace first = engine::ui::CataloguedFace(entry.role, folder);
        if (std::find(checked.begin(), checked.end(), first.path) != checked.end()) continue;
        checked.push_back(first.path);
        // A collection serves several roles: check the file once, then each face.
        std::string roles;
        std::vector<const CataloguedFont*> users;
        for (const CataloguedFont& other : engine::ui::kFontCatalogue)
            if (engine::ui::CataloguedFace(other.role, folder).path == first.path) {
                users.push_back(&other);
                roles += (roles.empty() ? "" : "/") + std::string(other.name);
            }
        std::string why = FileProblem(first.path);
        if (!why.empty()) {
            problems.push_back(first.path + ": " + roles + " font: " + why);
            continue;
        }
        for (const CataloguedFont* user : users)
            if (!text.ProbeFace(engine::ui::CataloguedFace(user->role, folder), &why)) {
                // No font at all fails every role; a missing face only its own.
                const bool wholeFile = why.rfind("not a font", 0) == 0;
                problems.push_back(first.path + ": " + (wholeFile ? roles : user->name) +
                                   " font: " + why);
                break;
            }
    }
    return problems;
}

}  // namespace app
