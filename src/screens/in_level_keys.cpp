/*
 * Maps keys to clicks on the buttons of the screen in front, so a key does what its button does.
 * Each frame the screens are tried in a fixed order: special-level offer, completion screen,
 * tutorial, HUD. The first one open takes the keys, and those behind it get none.
 */
#include "screens/in_level_keys.h"

#include "engine/world.h"
#include "rules/game.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
// A missing screen or panel counts as closed, as does a panel under an inactive parent.
bool IsOpen(const Ref<GameUI>& screen) {
    const GameUI* s = screen.get();
    const engine::GameObject* panel = s ? s->Panel.get() : nullptr;
    return panel && panel->activeInHierarchy();
}
void Click(const Ref<engine::ui::Button>& button) {
    if (auto* b = button.get()) b->Click();
}
}  // namespace

void InLevelKeys::Update() {
    const engine::Input& input = world().input;
    const bool enter = input.GetKeyDown(engine::Key::Enter);
    const bool escape = input.GetKeyDown(engine::Key::Escape);
    // The menu key (a gamepad's Start) goes to the level select where a
    // button leads there.
    const bool menu = input.GetKeyDown(engine::Key::Menu);
    if (IsOpen(specialLevel)) {
        if (enter)
            Click(playButton);
        else if (escape)
            Click(noThanksButton);
        // Returns even when no key matched, so R or H cannot reach the level behind.
        return;
    }
    if (IsOpen(levelComplete)) {
        if (enter)
            Click(nextButton);
        else if (escape || menu)
            Click(closeButton);
        return;
    }
    // The level is checked first because the escape test below reads playingMap, which may be
    // null.
    const Game* game = Game::Instance();
    const bool levelOnScreen =
        game && game->playingMap && !game->playingMap->gameObject().isDestroyed();
    // Esc takes away the keys' cut line before it leaves the level.
    const bool escapeLeaves =
        escape && levelOnScreen &&
        !game->playingMap->keyboard.TakesEscape(world().time.frameCount);
    if (IsOpen(tutorial) && levelOnScreen) {
        if (escapeLeaves || menu) Click(backButton);
        // During the tutorial the replay and hint keys do nothing.
        return;
    }
    if (!IsOpen(hud) || !levelOnScreen) return;
    if (escapeLeaves || menu)
        Click(backButton);
    else if (input.GetKeyDown(engine::Key::R))
        Click(replayButton);
    else if (input.GetKeyDown(engine::Key::H))
        Click(hintButton);
}

}  // namespace crease
