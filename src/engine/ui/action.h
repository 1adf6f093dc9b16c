// What a button does: a list of (target component, operation name) pairs.
//
// Actions name an operation instead of holding a function, so a copied widget
// (a level tile made from a template) calls into its own copy: the target is a
// Ref, redirected by the copy like every other reference.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine::ui {

struct UIAction {
    Ref<Component> target;
    std::string operation;
};

using UIActions = std::vector<UIAction>;

// Runs each action in order through the target's InvokeByName; an empty
// target is skipped, an unknown operation is logged as an error.
void RunActions(const UIActions& actions);

// Lets CREASE_COMPONENT list a UIActions field next to plain Refs.
inline void RemapRef(const RefMap& map, UIActions& actions) {
    for (auto& a : actions) a.target.Remap(map);
}

}  // namespace engine::ui
