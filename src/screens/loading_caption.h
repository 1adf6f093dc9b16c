// The "Loading" caption whose dots count up: the loading scene's, and the
// HUD's while a level waits for its pictures.
#pragma once

#include <string>

namespace crease {

// How many dots the caption shows for a clock value (tenths of a second):
// the ceiling of (clock mod 4), 0 when the remainder is exactly 0.
int LoadingDots(float timerCount);
std::string LoadingCaption(const std::string& rowText, float timerCount);
inline constexpr int kLoadingMaxDots = 4;
// The phrase row of "Loading".
inline constexpr int kUiRowLoading = 16;

}  // namespace crease
