// A small key cap beside the tutorial's hand: the key a keyboard player
// presses for the step the hand shows, or the gamepad's button for it once
// a pad is in use.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"

namespace crease {

using engine::Ref;

enum class KeyHint { None, C, Enter, Space, Up, Down };

class KeyCap : public engine::Component {
    CREASE_COMPONENT(KeyCap, engine::Component, edge, face, name, arrow)
  public:
    // The cap's face and, a little lower, its darker edge; sized to what they show.
    Ref<engine::ui::SpriteWidget> edge, face;
    Ref<engine::ui::Label> name;   // a key's name
    Ref<engine::ui::Label> arrow;  // an arrow key's glyph
    KeyHint shown = KeyHint::None;
    bool padShown = false;  // the pad's button rather than the key

    void Show(KeyHint key, bool pad = false);
};

const char* KeyHintName(KeyHint key);  // for the state dump
// The gamepad's button that does what `key` does ("A", "X", the d-pad).
const char* PadHintName(KeyHint key);

}  // namespace crease
