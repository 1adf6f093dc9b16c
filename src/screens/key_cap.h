// A small key cap beside the tutorial's hand: the key a keyboard player
// presses for the step the hand shows.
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
    Ref<engine::ui::Label> name;        // a key's name
    Ref<engine::ui::Label> arrow;       // an arrow key's glyph
    KeyHint shown = KeyHint::None;

    void Show(KeyHint key);
};

const char* KeyHintName(KeyHint key);  // for the state dump

}  // namespace crease
