// The player's desktop comfort choices, stored beside the progress through
// engine::PlayerPrefs() under keys of their own:
//   DesktopReduceMotion       shorter tweens, no fireworks, still backdrop (default off)
//   DesktopHighContrast       hint lines and the cut bar in black and white (default off)
//   DesktopPauseInBackground  music and effects pause without window focus (default on)
// Each setter (and toggle) also hands the choice to the engine at once; the
// settings panel binds the Toggle… / … pairs directly.
#pragma once

namespace save {

class DesktopSettings {
  public:
    DesktopSettings() = delete;

    static bool ReduceMotion();
    static void SetReduceMotion(bool value);
    static bool ToggleReduceMotion();  // returns the new value

    static bool HighContrast();
    static void SetHighContrast(bool value);
    static bool ToggleHighContrast();

    static bool PauseInBackground();
    static void SetPauseInBackground(bool value);
    static bool TogglePauseInBackground();

    // Hands every stored choice to the engine (the tween scale and the
    // fireworks' flag, the background pause); called once the store is open.
    static void Apply();
};

}  // namespace save
