// Tells the player, once a run and on screen, that progress cannot be saved
// right now (a full disk, a save file that is read-only, a link or otherwise
// unusable), and before that, once, what was found of a damaged save at
// start (recovered, not recovered, or its latest saves unreadable). The game plays on with its progress in memory either way; the
// line shows for a few seconds over whatever screen is open.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/label.h"

namespace crease {

class SaveNotice : public engine::Component {
    CREASE_COMPONENT(SaveNotice, engine::Component, panel, label)
  public:
    static SaveNotice* instance;
    static constexpr float kShownSeconds = 5.0f;

    engine::Ref<engine::GameObject> panel;  // hidden until told
    engine::Ref<engine::ui::Label> label;

    void Awake() override;  // one per run; lives across scene loads
    void OnDestroy() override;
    void Update() override;

    bool told() const { return told_; }
    bool showing() const;

  private:
    void Show(int row);

    bool warned_ = false;  // what the store found at start has been told
    bool told_ = false;
    float remaining_ = 0;  // seconds the line stays up
};

}  // namespace crease
