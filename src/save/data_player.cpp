/*
 * Translates the game's questions about progress and settings into integer keys of the shared
 * store. Flags go through GetBool and SetBool, per-level flags through LevelKey, so a reader and
 * its writer must spell the same key. Numbers that callers use as levels or counts are bounded
 * when read, because the store may hold anything. The number of levels sets the limit for the
 * current level, the completed count and the search for the highest unlocked level.
 */
#include "save/data_player.h"

#include <algorithm>
#include <string_view>

#include "engine/services.h"

namespace save {
namespace {

// A boolean is stored as 1 or 0 and reads true only for a stored 1.
bool GetBool(std::string_view key, bool defaultValue) {
    // The default passes through the same comparison, so a missing key reads as the default, while
    // a stored 2 reads false.
    return engine::PlayerPrefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBool(std::string_view key, bool value) {
    engine::PlayerPrefs().SetInt(key, value ? 1 : 0);
}

int GetInt(std::string_view key, int defaultValue) {
    return engine::PlayerPrefs().GetInt(key, defaultValue);
}

void SetInt(std::string_view key, int value) {
    engine::PlayerPrefs().SetInt(key, value);
}

// Per-level keys: the prefix directly followed by the decimal level number.
std::string LevelKey(std::string_view prefix, int indexOfMap) {
    // "IsUnlockedMap" and 12 give "IsUnlockedMap12". Changing a prefix or this format would orphan
    // the flags players have already saved.
    return std::string(prefix) + std::to_string(indexOfMap);
}

constexpr std::string_view kPlayingMap = "PlayingMap";
constexpr std::string_view kLanguage = "Language";
constexpr std::string_view kCompletedMapCount = "CompletedMapCount";
constexpr std::string_view kNumberOfMap = "NumberOfMap";
constexpr int kDefaultNumberOfMap = 60;  // the levels of the game

}  // namespace

// The reference is taken once, so the destructor commits on the very store whose batch was begun
// here.
DataPlayer::Batch::Batch() : store_(engine::PlayerPrefs()) {
    store_.BeginBatch();
}
DataPlayer::Batch::~Batch() {
    store_.CommitBatch();
}

bool DataPlayer::IsRunOnceTIme() {
    return GetBool("IsRunOnceTIme", false);
}
void DataPlayer::SetIsRunOnceTIme(bool value) {
    SetBool("IsRunOnceTIme", value);
}
bool DataPlayer::IsPlayTutorial() {
    return GetBool("PlayTutorial", false);
}
void DataPlayer::SetIsPlayTutorial(bool value) {
    SetBool("PlayTutorial", value);
}
bool DataPlayer::IsAutoMatch() {
    return GetBool("IsAutoMatch", false);
}
void DataPlayer::SetIsAutoMatch(bool value) {
    SetBool("IsAutoMatch", value);
}
// On while nothing is stored, as are Sound and Fx; the other switches start off.
bool DataPlayer::IsControllerPoint() {
    return GetBool("IsControllerPoint", true);
}
void DataPlayer::SetIsControllerPoint(bool value) {
    SetBool("IsControllerPoint", value);
}
bool DataPlayer::IsShowHintBlackImage() {
    return GetBool("IsShowHintBlackImage", false);
}
void DataPlayer::SetIsShowHintBlackImage(bool value) {
    SetBool("IsShowHintBlackImage", value);
}
bool DataPlayer::Sound() {
    return GetBool("Sound", true);
}
void DataPlayer::SetSound(bool value) {
    SetBool("Sound", value);
}
bool DataPlayer::Fx() {
    return GetBool("Fx", true);
}
void DataPlayer::SetFx(bool value) {
    SetBool("Fx", value);
}
bool DataPlayer::ShowAnswer() {
    return GetBool("ShowAnswer", false);
}
void DataPlayer::SetShowAnswer(bool value) {
    SetBool("ShowAnswer", value);
}

Language DataPlayer::GameLanguage() {
    const int stored = GetInt(kLanguage, static_cast<int>(Language::English));
    // The range is tested before the cast, so a damaged number cannot become a Language without a
    // meaning; 0 falls through to English.
    if (stored >= 1 && stored < kLanguageCount) return static_cast<Language>(stored);
    return Language::English;
}

void DataPlayer::SetGameLanguage(int value) {
    if (value < 0 || value >= kLanguageCount) return;
    SetInt(kLanguage, value);
}

void DataPlayer::SetGameLanguage(Language value) {
    SetGameLanguage(static_cast<int>(value));
}

int DataPlayer::CurrentPlayingMap() {
    // No rule of the game writes a level outside the range, but a damaged or
    // hand-edited value must still give the callers a level they can start.
    const int last = std::max(1, NumberOfMap());
    // A missing key means level 1, and with 60 levels a stored 75 gives 60. std::clamp requires
    // the lower bound not to exceed the upper, which last ensures.
    return std::clamp(GetInt(kPlayingMap, 1), 1, last);
}

void DataPlayer::SetCurrentPlayingMap(int value) {
    // Play from the menu opens the stored level: it never points past the
    // highest unlocked one, whoever asks.
    int highest = 1;
    // Searching down from the top finds the highest unlocked level even when there are gaps below
    // it. Level 1 needs no flag. A newly won level must be unlocked before it is made current:
    // with 7 the highest unlocked, a value of 8 is stored as 7.
    for (int n = NumberOfMap(); n > 1; --n)
        if (IsUnlockedMap(n)) {
            highest = n;
            break;
        }
    // Only the upper bound depends on the flags; a locked level below the highest unlocked one is
    // stored as given.
    SetInt(kPlayingMap, std::clamp(value, 1, highest));
}
int DataPlayer::CompletedMapCount() {
    return std::clamp(GetInt(kCompletedMapCount, 0), 0, NumberOfMap());
}
void DataPlayer::SetCompletedMapCount(int value) {
    // Written as given; the bounds are applied when the count is read.
    SetInt(kCompletedMapCount, value);
}
int DataPlayer::NumberOfMap() {
    // Nothing writes the key; a stored value past the levels there are would
    // open levels that do not exist.
    return std::clamp(GetInt(kNumberOfMap, kDefaultNumberOfMap), 1, kDefaultNumberOfMap);
}
int DataPlayer::CurrentExhibit() {
    // Subtracting 1 first keeps level 10 in group 0 with levels 1 to 9; level 11 opens group 1 and
    // level 60 is in group 5.
    return (CurrentPlayingMap() - 1) / 10;
}

void DataPlayer::UnlockedMap(int indexOfMap) {
    SetBool(LevelKey("IsUnlockedMap", indexOfMap), true);
}
// Level 1 has no special case here: it reads as locked until its flag is written.
bool DataPlayer::IsUnlockedMap(int indexOfMap) {
    return GetBool(LevelKey("IsUnlockedMap", indexOfMap), false);
}
void DataPlayer::CompletedMap(int indexOfMap) {
    SetBool(LevelKey("IsCompletedMap", indexOfMap), true);
}
bool DataPlayer::IsCompletedMap(int indexOfMap) {
    return GetBool(LevelKey("IsCompletedMap", indexOfMap), false);
}
void DataPlayer::WatchedAdsMap(int indexOfMap) {
    SetBool(LevelKey("IsWatchAdsMap", indexOfMap), true);
}
bool DataPlayer::IsWatchedAdsMap(int indexOfMap) {
    return GetBool(LevelKey("IsWatchAdsMap", indexOfMap), false);
}
void DataPlayer::ShowedSpecialLevel(int indexOfMap) {
    SetBool(LevelKey("ShowedLevel", indexOfMap), true);
}
bool DataPlayer::IsShowedSpecialLevel(int indexOfMap) {
    return GetBool(LevelKey("ShowedLevel", indexOfMap), false);
}
void DataPlayer::WatchAdsSpecialLevel(int indexOfMap) {
    SetBool(LevelKey("IsWatchAdsSpecialLevel", indexOfMap), true);
}
bool DataPlayer::IsWatchAdsSpecialLevel(int indexOfMap) {
    return GetBool(LevelKey("IsWatchAdsSpecialLevel", indexOfMap), false);
}

std::string DataPlayer::GetTextOfCompletedMapCount() {
    return std::to_string(CompletedMapCount()) + "/" + std::to_string(NumberOfMap());
}

// Each full ten adds nine ordinary levels: 23 gives 9 * 2 + 3 = 21 and 59 gives 54. A multiple of
// ten is a special level and gives its own count, so 20 gives 2.
int DataPlayer::Get10to9(int input) {
    const int q = input / 10;
    const int r = input % 10;
    return r != 0 ? 9 * q + r : q;
}

}  // namespace save
