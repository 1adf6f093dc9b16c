#include "rules/game.h"

#include "engine/log.h"
#include "engine/services.h"
#include "engine/world.h"
#include "rules/game_events.h"
#include "rules/image_properties.h"
#include "rules/win_check_slice_mode.h"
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

void Game::Start() {
    if (auto* cam = mainCam.get())
        cam->orthographicSize = OrthographicSizeFor(world().screen.width, world().screen.height);
    for (size_t i = 1; i <= images.size(); ++i)
        if (i % 10 == 0)
            if (auto* def = images[i - 1].get()) def->isSpecialLevel = true;
}

float Game::OrthographicSizeFor(int screenWidth, int screenHeight) {
    constexpr float kSize = 19.224f;
    constexpr float kTall = 1.7777778f;
    const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return r <= kTall ? kSize : r / kTall * kSize;
}

std::string Game::CurrentMapToString() const {
    const std::string n = std::to_string(currentMap);
    if (currentMap <= 9) return "00" + n;
    if (currentMap <= 99) return "0" + n;
    return n;
}

void Game::LoadMap() {
    if (auto* sheet = playingMap.get()) world().Destroy(&sheet->gameObject());
    const std::string event = "level_" + CurrentMapToString();
    engine::Log::Info(event);
    LogGameEvent(event);
    Slice169* templ = mapTemplate.get();
    if (!templ || currentMap < 1 || currentMap > static_cast<int>(images.size())) {
        engine::Log::Error("no level " + std::to_string(currentMap));
        return;
    }
    engine::GameObject* sheetObject = world().Instantiate(templ->gameObject(), &gameObject());
    playingMap = sheetObject->GetComponent<Slice169>();
    ImageProperties* def = images[static_cast<size_t>(currentMap - 1)].get();
    if (!def) return;
    engine::GameObject* answerObject = world().Instantiate(def->gameObject(), sheetObject);
    if (auto* check = playingMap->winCheckSliceMode.get())
        check->answer = answerObject->GetComponent<ImageProperties>();
}

void Game::DestroyMap() {
    if (auto* sheet = playingMap.get()) world().Destroy(&sheet->gameObject());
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
