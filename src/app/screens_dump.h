// The in-level screens as the state dump shows them: which are open, what
// the HUD says, the level-complete count and the tutorial's step.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

nlohmann::json DumpScreens();

}  // namespace app
