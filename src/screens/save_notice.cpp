/*
 * Watches for the moment when progress cannot be saved, and then shows one line for kShownSeconds.
 * The single instance survives scene loads, so told_ keeps the line from coming back in a later
 * scene.
 */
#include "screens/save_notice.h"

#include "engine/log.h"
#include "engine/services.h"
#include "engine/world.h"
#include "localisation/language_controller.h"

namespace crease {

SaveNotice* SaveNotice::instance = nullptr;

void SaveNotice::Awake() {
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().KeepOnSceneLoad(&gameObject());
}

void SaveNotice::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here, and must not clear the pointer to
    // the one that stays.
    if (instance == this) instance = nullptr;
}

bool SaveNotice::showing() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeInHierarchy();
}

void SaveNotice::Update() {
    if (!told_ && engine::PlayerPrefs().CannotSave()) {
        told_ = true;
        remaining_ = kShownSeconds;
        if (auto* l = label.get())
            if (const LanguageController* lc = LanguageController::instance)
                lc->SetText(*l, Type_Of_Text::ui, kUiRowCannotSave);
        if (auto* p = panel.get()) p->SetActive(true);
        engine::Log::Info("told the player that progress cannot be saved right now");
        return;
    }
    if (remaining_ <= 0) return;
    // Unscaled time, so that slowing or pausing the game's clock does not keep the line up.
    remaining_ -= world().time.unscaledDeltaTime;
    if (remaining_ <= 0)
        if (auto* p = panel.get()) p->SetActive(false);
}

}  // namespace crease
