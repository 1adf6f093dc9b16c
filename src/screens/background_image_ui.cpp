/*
 * Opens the keyword panel and fills its label from the current level's definition.
 */
#include "screens/background_image_ui.h"

#include "rules/game.h"
#include "rules/image_properties.h"
#include "screens/ui_text.h"

namespace crease {

void BackgroundImageUI::Show() {
    GameUI::Show();
    Game* game = Game::Instance();
    if (!game) return;
    const int n = game->currentMap;
    // Levels count from 1, so level 1 reads images[0]; outside the range the panel stays open with
    // its old text.
    if (n < 1 || n > static_cast<int>(game->images.size())) return;
    if (const ImageProperties* def = game->images[static_cast<size_t>(n - 1)].get())
        SetUiText(Hint.get(), Type_Of_Text::key_word, def->indexOfMap - 1);
}

bool BackgroundImageUI::InvokeByName(const std::string& name) {
    if (name == "Show") return Show(), true;
    return GameUI::InvokeByName(name);
}

}  // namespace crease
