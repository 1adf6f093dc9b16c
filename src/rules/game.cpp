#include "rules/game.h"

#include "engine/services.h"
#include "engine/world.h"
#include "rules/image_properties.h"
#include "sheet/slice169.h"

namespace crease {
namespace {
Game* g_instance = nullptr;
}

Game* Game::Instance() { return g_instance; }

void Game::Awake() {
    if (!g_instance) {
        g_instance = this;
        world().KeepOnSceneLoad(&gameObject());
    } else {
        world().Destroy(&gameObject());
    }
    SFx = gameObject().GetComponent<engine::AudioSource>();
    world().time.targetFrameRate = 60;
}

void Game::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void Game::PlayFX(const engine::AudioClipPtr& clip) {
    if (engine::PlayerPrefs().GetInt("Fx", 1) != 1) return;
    if (auto* s = SFx.get()) s->PlayOneShot(clip);
}

void Game::PlayFXButton() { PlayFX(sfx_button); }
void Game::PlayFXCorrect() { PlayFX(sfx_correct); }
void Game::PlayFXHint() { PlayFX(sfx_hint); }
void Game::PlayFXSlice() { PlayFX(sfx_slice); }
void Game::PlayFXMovePaper() { PlayFX(sfx_movePaper); }
void Game::PlayFXWin() {
    if (auto* m = Sound.get()) m->SetVolume(0.1f);
    PlayFX(sfx_win);
}

}  // namespace crease

namespace crease {
void Game::LevelCompleted() {
    // Progression and the level-complete screen arrive with the saved store.
}
}  // namespace crease
