// Font lookup in the browser: the site brings its own font folder (cut down
// to the game's texts) and has no fontconfig. The faces under the folder are
// read once with FreeType and matched by family and style, as fontconfig
// matches them on the desktop: only that very family and style counts.
#include "platform/sdl/font_lookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace platform {
namespace {

struct Face {
    std::string family, style, file;
    int index = 0;
    bool trueType = false;
};

std::vector<Face> ReadFolder(const std::string& folder) {
    std::vector<Face> faces;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return faces;
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        long count = 1;
        for (long i = 0; i < count; ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, file.c_str(), i, &face) != 0) break;
            count = face->num_faces;
            faces.push_back({face->family_name ? face->family_name : "",
                             face->style_name ? face->style_name : "", file, static_cast<int>(i),
                             (face->face_flags & FT_FACE_FLAG_SFNT) != 0 &&
                                 file.size() > 4 && file.compare(file.size() - 4, 4, ".ttf") == 0});
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    return faces;
}

const std::vector<Face>& FacesIn(const std::string& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<Face>> folders;
    std::lock_guard lock(mutex);
    auto it = folders.find(folder);
    if (it == folders.end()) it = folders.emplace(folder, ReadFolder(folder)).first;
    return it->second;
}

}  // namespace

std::optional<engine::FontFace> FindFont(const FontQuery& query, const std::string& folder) {
    // Without a folder the page's own: the one the site packs its fonts in.
    const std::vector<Face>& faces = FacesIn(folder.empty() ? "/fonts" : folder);
    std::vector<std::tuple<bool, std::string, int>> found;  // (not TrueType, file, index)
    for (const Face& f : faces)
        if (f.family == query.family && f.style == query.style)
            found.emplace_back(!f.trueType, f.file, f.index);
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end());
    return engine::FontFace{std::get<1>(found.front()), std::get<2>(found.front()), ""};
}

}  // namespace platform
