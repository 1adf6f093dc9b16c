// A game callback: zero or more actions without arguments, possibly absent.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace services {

using Action = std::function<void()>;
using Callback = std::optional<std::vector<Action>>;

// Runs every action in order; an absent callback does nothing.
inline void Run(const Callback& callback) {
    if (!callback) return;
    for (const Action& action : *callback)
        if (action) action();
}

// A callback of one action.
inline Callback MakeCallback(Action action) {
    return std::vector<Action>{std::move(action)};
}

}  // namespace services
