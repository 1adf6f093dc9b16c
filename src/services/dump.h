// The services' state for the headless state dump.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace services {

// {"events": [...], "ads": {...}, "promo": {...}}
nlohmann::json DumpServices();

}  // namespace services
