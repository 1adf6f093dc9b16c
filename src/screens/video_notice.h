// A short line over whatever screen is open when a press asked for a video
// and none came (none can be shown now, or the hint's video was closed before
// its end), or when a picture cannot be made into a puzzle. It shows for a
// few seconds; a new line replaces the one shown.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/label.h"
#include "localisation/phrase_table.h"

namespace crease {

class VideoNotice : public engine::Component {
    CREASE_COMPONENT(VideoNotice, engine::Component, panel, label)
  public:
    static VideoNotice* instance;
    static constexpr float kShownSeconds = 2.5f;

    engine::Ref<engine::GameObject> panel;  // hidden until told
    engine::Ref<engine::ui::Label> label;

    void Awake() override;  // one per run; lives across scene loads
    void OnDestroy() override;
    void Update() override;

    // Shows interface row `row` (kUiRowNoVideo, kUiRowHintNeedsWholeVideo)
    // and logs what the player was told.
    static void Tell(int row);
    // Shows interface row `row` with its placeholders filled; the caller
    // logs the reason.
    static void Show(int row, std::initializer_list<PhraseValue> fill = {});
    bool showing() const;
    int shownRow() const { return shownRow_; }

  private:
    float remaining_ = 0;
    int shownRow_ = -1;
};

}  // namespace crease
