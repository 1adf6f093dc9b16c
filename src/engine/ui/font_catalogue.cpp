/*
 * Keeps one process-wide table that gives each font role the face it is drawn from and a flag for
 * whether that face may be used. The table starts out under the system folder and is changed in
 * place by the setters. SetFontFolder rewrites every entry, so faces and availability marks for
 * single roles have to be set after it or they are lost.
 */
#include "engine/ui/font_catalogue.h"

#include <filesystem>

namespace engine::ui {
namespace {

constexpr bool InRoleOrder() {
    for (size_t i = 0; i < kFontCatalogue.size(); ++i)
        if (static_cast<size_t>(kFontCatalogue[i].role) != i) return false;
    return true;
}
static_assert(InRoleOrder(), "CatalogueEntry looks entries up by their role's number");

struct Placed {
    std::string folder;
    std::array<FontFace, kFontCatalogue.size()> faces;
    std::array<bool, kFontCatalogue.size()> available;
};

void PlaceUnder(Placed& p, std::string folder) {
    p.folder = folder.empty() ? kSystemFontFolder : std::move(folder);
    for (const CataloguedFont& entry : kFontCatalogue) {
        p.faces[static_cast<size_t>(entry.role)] = CataloguedFace(entry.role, p.folder);
        p.available[static_cast<size_t>(entry.role)] = true;
    }
}

Placed& State() {
    // Filled on the first call, so roles can be read before a folder has been set.
    static Placed placed = [] {
        Placed p;
        PlaceUnder(p, kSystemFontFolder);
        return p;
    }();
    return placed;
}

}  // namespace

const CataloguedFont& CatalogueEntry(FontRole role) {
    return kFontCatalogue[static_cast<size_t>(role)];
}

void SetFontFolder(std::string folder) {
    PlaceUnder(State(), std::move(folder));
}

const std::string& FontFolder() {
    return State().folder;
}

// Placing a face also undoes an earlier SetFontAvailable(role, false).
void SetCataloguedFace(FontRole role, FontFace face) {
    State().faces[static_cast<size_t>(role)] = std::move(face);
    State().available[static_cast<size_t>(role)] = true;
}

void SetFontAvailable(FontRole role, bool available) {
    State().available[static_cast<size_t>(role)] = available;
}

bool FontAvailable(FontRole role) {
    return State().available[static_cast<size_t>(role)];
}

// Ignores what SetCataloguedFace placed: Korean under /usr/share/fonts gives
// /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc, face 1.
FontFace CataloguedFace(FontRole role, const std::string& folder) {
    const CataloguedFont& entry = CatalogueEntry(role);
    return {(std::filesystem::path(folder) / entry.subPath).string(), entry.faceIndex,
            entry.script};
}

FontFace CataloguedFace(FontRole role) {
    return State().faces[static_cast<size_t>(role)];
}

}  // namespace engine::ui
