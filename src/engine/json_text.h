// Reading JSON text that comes from a file or a download: the nesting depth is
// bounded, so no document can exhaust the stack of the code that copies,
// compares or prints it afterwards (those walk the tree recursively).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file the game reads; far below what a thread's stack holds.
inline constexpr int kJsonMaxDepth = 64;

// The parsed value, or a discarded one with the reason in `error` ("line 3,
// column 5: ..." or "nested deeper than 64 levels"), at most one short line.
nlohmann::json ParseJsonText(std::string_view text, std::string* error = nullptr);

}  // namespace engine
