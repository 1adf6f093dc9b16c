#include "screens/key_cap.h"

#include <algorithm>

namespace crease {

namespace {
// Font Awesome's long arrows, as the tutorial's own arrows.
constexpr const char* kGlyphUp = "\uf176";
constexpr const char* kGlyphDown = "\uf175";
constexpr float kCapHeight = 84;       // design units
constexpr float kCapPadding = 28;      // each side of the key's name
constexpr float kSquareCapWidth = 84;  // a letter or an arrow
}  // namespace

void KeyCap::Show(KeyHint key, bool pad) {
    gameObject().SetActive(key != KeyHint::None);
    if (key == shown && pad == padShown) return;
    shown = key;
    padShown = pad;
    if (key == KeyHint::None) return;
    const bool isArrow = key == KeyHint::Up || key == KeyHint::Down;
    if (auto* l = arrow.get()) {
        l->gameObject().SetActive(isArrow);
        l->text = key == KeyHint::Up ? kGlyphUp : kGlyphDown;
    }
    float width = kSquareCapWidth;
    if (auto* l = name.get()) {
        l->gameObject().SetActive(!isArrow);
        // Key names as printed on the keys and the pad; they are not translated.
        l->text = pad ? PadHintName(key) : KeyHintName(key);
        if (!isArrow) width = std::max(width, l->printedSize().x + 2 * kCapPadding);
    }
    for (auto* c : {edge.get(), face.get()})
        if (c) c->size = {width, kCapHeight};
}

const char* PadHintName(KeyHint key) {
    // The pad's X is the keyboard's Space, which also shows the cut line.
    switch (key) {
        case KeyHint::None:
            return "";
        case KeyHint::C:
            return "X";
        case KeyHint::Enter:
            return "A";
        case KeyHint::Space:
            return "X";
        case KeyHint::Up:
            return "Up";
        case KeyHint::Down:
            return "Down";
    }
    return "";
}

const char* KeyHintName(KeyHint key) {
    switch (key) {
        case KeyHint::None:
            return "";
        case KeyHint::C:
            return "C";
        case KeyHint::Enter:
            return "Enter";
        case KeyHint::Space:
            return "Space";
        case KeyHint::Up:
            return "Up";
        case KeyHint::Down:
            return "Down";
    }
    return "";
}

}  // namespace crease
