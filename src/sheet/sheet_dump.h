// The sheet's state as JSON, with the field names of the code.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace crease {

class Slice169;
nlohmann::json DumpSheet(const Slice169& sheet);

}  // namespace crease
