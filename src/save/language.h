// The interface languages, numbered as they are stored.
#pragma once

namespace save {

enum class Language : int {
    English = 0,
    German = 1,
    Japanese = 2,
    Korean = 3,
    Portuguese = 4,
    Turkish = 5,
    Vietnamese = 6,
    Hindi = 7,
    Malay = 8,
    Indonesian = 9,
};

inline constexpr int kLanguageCount = 10;

}  // namespace save
