/*
 * Keeps a single notice for the run and lets static calls reach it through instance. Tell logs and
 * passes on to Show, which sets the text, opens the panel and restarts the countdown that Update
 * runs down.
 */
#include "screens/video_notice.h"

#include "engine/log.h"
#include "engine/world.h"
#include "localisation/language_controller.h"

namespace crease {

VideoNotice* VideoNotice::instance = nullptr;

void VideoNotice::Awake() {
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().KeepOnSceneLoad(&gameObject());
}

void VideoNotice::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here and must not clear the survivor's pointer.
    if (instance == this) instance = nullptr;
}

bool VideoNotice::showing() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeInHierarchy();
}

void VideoNotice::Tell(int row) {
    engine::Log::Info(row == kUiRowNoVideo ? "told the player that no video is available"
                                           : "told the player that the hint needs the whole video");
    Show(row);
}

void VideoNotice::Show(int row, std::initializer_list<PhraseValue> fill) {
    VideoNotice* notice = instance;
    if (!notice) return;
    notice->remaining_ = kShownSeconds;
    notice->shownRow_ = row;
    if (auto* l = notice->label.get())
        if (const LanguageController* lc = LanguageController::instance) {
            lc->SetText(*l, Type_Of_Text::ui, row);
            // Placeholders are filled after SetText, since they are part of the text it puts in
            // the label.
            if (fill.size() > 0) l->text = FillPlaceholders(l->text, fill);
        }
    if (auto* p = notice->panel.get()) p->SetActive(true);
}

void VideoNotice::Update() {
    if (remaining_ <= 0) return;
    // Unscaled time, so the line still goes away while the game's time is slowed or stopped.
    remaining_ -= world().time.unscaledDeltaTime;
    if (remaining_ > 0) return;
    if (auto* p = panel.get()) p->SetActive(false);
    shownRow_ = -1;
}

}  // namespace crease
