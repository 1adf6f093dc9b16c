// The base of every screen: one panel object shown and hidden.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace crease {

using engine::Ref;

class GameUI : public engine::Component {
    CREASE_COMPONENT(GameUI, engine::Component, Panel)
  public:
    Ref<engine::GameObject> Panel;

    // Not virtual: a screen that needs more declares its own Show/Hide,
    // and a call of these always switches the panel only.
    void Show() {
        if (auto* p = Panel.get()) p->SetActive(true);
    }
    void Hide() {
        if (auto* p = Panel.get()) p->SetActive(false);
    }
    bool InvokeByName(const std::string& name) override {
        if (name == "Hide") return GameUI::Hide(), true;
        if (name == "Show") return GameUI::Show(), true;
        return false;
    }
};

}  // namespace crease
