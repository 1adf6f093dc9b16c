/*
 * Lists the fonts that fontconfig has for a family and style, filters them by language and face
 * index, and returns the first of the rest in sorted order. FindFont gets its configuration from
 * ConfigFor, which builds one per folder on first use and keeps it for later calls. A failed build
 * is kept too, as null, so that folder finds nothing for the rest of the run.
 */
#include "platform/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace platform {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

// One configuration per folder for the run: scanning a folder reads every font in it.
FcConfig* ConfigFor(const std::string& folder) {
    static std::mutex mutex;
    static std::map<std::string, ConfigPtr> configs;
    // Held through the build as well, so two threads asking for the same folder don't both scan
    // it. Entries are never removed, which keeps the returned pointer good after the lock is gone.
    std::lock_guard lock(mutex);
    auto it = configs.find(folder);
    if (it != configs.end()) return it->second.get();
    ConfigPtr config;
    if (folder.empty()) {
        config.reset(FcInitLoadConfigAndFonts());
    } else {
        // Nothing but the folder, no system fonts; its scan is cached where
        // the user's fontconfig caches go, as for any other font folder.
        static constexpr char kCacheOnly[] =
            "<?xml version=\"1.0\"?><fontconfig>"
            "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
        config.reset(FcConfigCreate());
        if (config && (!FcConfigParseAndLoadFromMemory(
                           config.get(), reinterpret_cast<const FcChar8*>(kCacheOnly), FcFalse) ||
                       !FcConfigAppFontAddDir(config.get(),
                                              reinterpret_cast<const FcChar8*>(folder.c_str()))))
            config.reset();
    }
    FcConfig* raw = config.get();
    configs.emplace(folder, std::move(config));
    return raw;
}

std::string StringOf(FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch || !value) return "";
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::optional<engine::FontFace> FindFont(const FontQuery& query, const std::string& folder) {
    FcConfig* config = ConfigFor(folder);
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(query.style.c_str()));
    // The listed fonts carry only the properties named here, so whatever the loop reads must be in
    // this list.
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_LANG, FC_FONTFORMAT, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!fonts) return std::nullopt;

    std::vector<std::tuple<bool, std::string, int>> found;  // (not TrueType, file, index)
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        const std::string file = StringOf(font, FC_FILE);
        int index = 0;
        if (file.empty() || FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
            continue;
        if (!query.lang.empty()) {
            FcLangSet* langs = nullptr;
            // Only a different language rejects the face; the same language for another territory
            // still passes.
            if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch ||
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(query.lang.c_str())) ==
                    FcLangDifferentLang)
                continue;
        }
        // A variable font's named instances carry index bits above 0xFFFF; take plain faces.
        if (index > 0xFFFF) continue;
        // False sorts before true, so (false, "/b.ttf", 0) comes ahead of (true, "/a.otf", 0);
        // among equals the path decides, then the lowest index.
        found.emplace_back(StringOf(font, FC_FONTFORMAT) != "TrueType", file, index);
    }
    // The file names were copied into strings, so nothing in `found` points into the set.
    FcFontSetDestroy(fonts);
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end());
    return engine::FontFace{std::get<1>(found.front()), std::get<2>(found.front()), ""};
}

}  // namespace platform
