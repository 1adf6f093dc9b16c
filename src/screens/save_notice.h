// Tells the player, once a run and on screen, that progress cannot be saved
// right now (a full disk, a save file that is read-only, a link or otherwise
// unusable). The game plays on with its progress in memory either way; the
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
    bool told_ = false;
    float remaining_ = 0;  // seconds the line stays up
};

}  // namespace crease
