#include "engine/ui/action.h"

#include "engine/log.h"

namespace engine::ui {

void RunActions(const UIActions& actions) {
    // Copied first: an action may edit the list it came from (a screen
    // rewiring its own button).
    const UIActions toRun = actions;
    for (const UIAction& a : toRun) {
        Component* target = a.target.get();
        if (!target) continue;
        if (!target->InvokeByName(a.operation))
            Log::Error("no operation named \"" + a.operation + "\" on " + target->TypeName());
    }
}

}  // namespace engine::ui
