/*
 * Tells the player about trouble with saved progress, in a line that goes away by itself. One
 * instance is kept across scene loads, and its Update reports first what was found at start and
 * then a failure to save, each at most once. The time left in remaining_ keeps the second message
 * from replacing the first.
 */
#include "screens/save_notice.h"

#include "engine/log.h"
#include "engine/services.h"
#include "engine/world.h"
#include "localisation/language_controller.h"

namespace crease {

SaveNotice* SaveNotice::instance = nullptr;

void SaveNotice::Awake() {
    // A second copy removes itself, so the first keeps its flags and does not repeat what it has
    // told.
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().KeepOnSceneLoad(&gameObject());
}

void SaveNotice::OnDestroy() {
    // A removed copy must not clear the pointer to the one still in use.
    if (instance == this) instance = nullptr;
}

bool SaveNotice::showing() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeInHierarchy();
}

namespace {

// The line for what was found at start; -1 for nothing to tell.
int StartWarningRow(engine::StoreWarning warning) {
    switch (warning) {
        case engine::StoreWarning::ProgressRecovered:
            return kUiRowProgressRecovered;
        case engine::StoreWarning::ProgressNotRecovered:
            return kUiRowProgressNotRecovered;
        case engine::StoreWarning::RecentProgressUnreadable:
            return kUiRowRecentProgressUnreadable;
        case engine::StoreWarning::None:
            break;
    }
    return -1;
}

}  // namespace

void SaveNotice::Show(int row) {
    remaining_ = kShownSeconds;
    if (auto* l = label.get())
        if (const LanguageController* lc = LanguageController::instance)
            lc->SetText(*l, Type_Of_Text::ui, row);
    if (auto* p = panel.get()) p->SetActive(true);
}

void SaveNotice::Update() {
    // What was found at start is told first; a save that fails after it
    // waits until that line has gone.
    if (!warned_) {
        warned_ = true;
        const engine::StoreWarning warning = engine::PlayerPrefs().startWarning();
        // A row of -1 means nothing to tell, and the save check below then runs in the same frame.
        if (const int row = StartWarningRow(warning); row >= 0) {
            Show(row);
            engine::Log::Info(warning == engine::StoreWarning::RecentProgressUnreadable
                                  ? "told the player that the latest progress could not be read"
                                  : warning == engine::StoreWarning::ProgressRecovered
                                        ? "told the player that damaged progress was recovered"
                                        : "told the player that damaged progress could not be recovered");
            return;
        }
    }
    if (!told_ && remaining_ <= 0 && engine::PlayerPrefs().CannotSave()) {
        told_ = true;
        Show(kUiRowCannotSave);
        engine::Log::Info("told the player that progress cannot be saved right now");
        return;
    }
    if (remaining_ <= 0) return;
    // Unscaled time, so the line also goes away while game time is slowed or stopped.
    remaining_ -= world().time.unscaledDeltaTime;
    if (remaining_ <= 0)
        if (auto* p = panel.get()) p->SetActive(false);
}

}  // namespace crease
