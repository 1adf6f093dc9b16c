#include "engine/ui/font_catalogue.h"

#include <filesystem>

namespace engine::ui {
namespace {

std::string& Folder() {
    static std::string folder = kSystemFontFolder;
    return folder;
}

constexpr bool InRoleOrder() {
    for (size_t i = 0; i < kFontCatalogue.size(); ++i)
        if (static_cast<size_t>(kFontCatalogue[i].role) != i) return false;
    return true;
}
static_assert(InRoleOrder(), "CatalogueEntry looks entries up by their role's number");

}  // namespace

const CataloguedFont& CatalogueEntry(FontRole role) {
    return kFontCatalogue[static_cast<size_t>(role)];
}

void SetFontFolder(std::string folder) {
    Folder() = folder.empty() ? kSystemFontFolder : std::move(folder);
}

const std::string& FontFolder() {
    return Folder();
}

FontFace CataloguedFace(FontRole role, const std::string& folder) {
    const CataloguedFont& entry = CatalogueEntry(role);
    return {(std::filesystem::path(folder) / entry.subPath).string(), entry.faceIndex,
            entry.script};
}

FontFace CataloguedFace(FontRole role) {
    return CataloguedFace(role, FontFolder());
}

}  // namespace engine::ui
