/*
 * Keeps three on/off choices as integers in engine::PlayerPrefs() and passes two of them, reduced
 * motion and background pause, on to the engine. Their setters store the value first and then pass
 * it on, the toggles go through the setters, and Apply passes on what is already stored. High
 * contrast is only stored and read back.
 */
#include "save/desktop_settings.h"

#include <string_view>

#include "engine/audio.h"
#include "engine/motion.h"
#include "engine/services.h"

namespace save {
namespace {

constexpr std::string_view kReduceMotion = "DesktopReduceMotion";
constexpr std::string_view kHighContrast = "DesktopHighContrast";
constexpr std::string_view kPauseInBackground = "DesktopPauseInBackground";

// Stored as 1 or 0 like the other switches: anything but 1 reads false.
bool GetBool(std::string_view key, bool defaultValue) {
    return engine::PlayerPrefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(std::string_view key, bool value) {
    engine::PlayerPrefs().SetInt(key, value ? 1 : 0);
}

}  // namespace

bool DesktopSettings::ReduceMotion() {
    return GetBool(kReduceMotion, false);
}
void DesktopSettings::SetReduceMotion(bool value) {
    SetBool(kReduceMotion, value);
    engine::SetReduceMotion(value);
}
bool DesktopSettings::ToggleReduceMotion() {
    SetReduceMotion(!ReduceMotion());
    // Read back from the store rather than worked out, so the caller shows what later reads will
    // give.
    return ReduceMotion();
}

bool DesktopSettings::HighContrast() {
    return GetBool(kHighContrast, false);
}
void DesktopSettings::SetHighContrast(bool value) {
    SetBool(kHighContrast, value);
}
bool DesktopSettings::ToggleHighContrast() {
    SetHighContrast(!HighContrast());
    return HighContrast();
}

bool DesktopSettings::PauseInBackground() {
    return GetBool(kPauseInBackground, true);
}
void DesktopSettings::SetPauseInBackground(bool value) {
    SetBool(kPauseInBackground, value);
    engine::Audio::SetPauseInBackground(value);
}
bool DesktopSettings::TogglePauseInBackground() {
    SetPauseInBackground(!PauseInBackground());
    return PauseInBackground();
}

// Writes nothing. Going through the getters lets a choice never made reach the engine as its
// default: motion not reduced, pause on.
void DesktopSettings::Apply() {
    engine::SetReduceMotion(ReduceMotion());
    engine::Audio::SetPauseInBackground(PauseInBackground());
}

}  // namespace save
