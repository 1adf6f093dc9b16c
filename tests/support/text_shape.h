// Whether a text has a given shape: '9' in the shape stands for any digit,
// every other character for itself ("9999-99-99T99:99:99Z" is a UTC time).
// (std::regex would do, at seconds of compile time per test file.)
#pragma once

#include <cctype>
#include <string_view>

namespace crease::testing {

inline bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

}  // namespace crease::testing
