// The one door to the player's saved state: progression, paid hints and
// special levels, first-run and tutorial flags, language and sound switches.
// It holds nothing itself; every call goes straight to engine::PlayerPrefs().
// Level numbers n are 1-based.
#pragma once

#include <string>

#include "save/language.h"

namespace engine {
class KeyValueStore;
}

namespace save {

class DataPlayer {
  public:
    DataPlayer() = delete;

    // Holds the writes of one player action together while it lives: they
    // are saved at its end, all of them or none. Batches may nest.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        engine::KeyValueStore& store_;  // the store it began on
    };

    static bool IsRunOnceTIme();
    static void SetIsRunOnceTIme(bool value);
    static bool IsPlayTutorial();
    static void SetIsPlayTutorial(bool value);
    static bool IsAutoMatch();
    static void SetIsAutoMatch(bool value);
    static bool IsControllerPoint();
    static void SetIsControllerPoint(bool value);
    static bool IsShowHintBlackImage();
    static void SetIsShowHintBlackImage(bool value);
    static bool Sound();
    static void SetSound(bool value);
    static bool Fx();
    static void SetFx(bool value);
    static bool ShowAnswer();
    static void SetShowAnswer(bool value);

    // Stored values other than 1 … 9 read as English.
    static Language GameLanguage();
    // Values outside 0 … 9 are ignored and the stored language stays.
    static void SetGameLanguage(int value);
    static void SetGameLanguage(Language value);

    // Always a level in 1 … NumberOfMap(), whatever is stored.
    static int CurrentPlayingMap();
    // Stores `value` bounded to 1 … the highest unlocked level.
    static void SetCurrentPlayingMap(int value);
    // Always in 0 … NumberOfMap().
    static int CompletedMapCount();
    static void SetCompletedMapCount(int value);
    // The stored number of levels, kept within the levels the game has.
    static int NumberOfMap();
    // The 0-based group of ten that holds the current level.
    static int CurrentExhibit();

    static void UnlockedMap(int indexOfMap);
    static bool IsUnlockedMap(int indexOfMap);
    static void CompletedMap(int indexOfMap);
    static bool IsCompletedMap(int indexOfMap);
    static void WatchedAdsMap(int indexOfMap);
    static bool IsWatchedAdsMap(int indexOfMap);
    static void ShowedSpecialLevel(int indexOfMap);
    static bool IsShowedSpecialLevel(int indexOfMap);
    static void WatchAdsSpecialLevel(int indexOfMap);
    static bool IsWatchAdsSpecialLevel(int indexOfMap);

    // "12/60" when 12 of 60 levels have been won.
    static std::string GetTextOfCompletedMapCount();
    // The number shown for level n: ordinary levels count 1 … 54, special
    // levels (every tenth) count 1 … 6 on their own.
    static int Get10to9(int input);
};

}  // namespace save
