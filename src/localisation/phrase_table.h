// The phrase table: every interface text and level keyword in ten languages,
// made by the build from the translations in po/ (tools/phrases.py) into the
// staged assets' phrases.json, and checked again at start.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "save/language.h"

namespace crease {

// One row of the table, one text per language (fields in Language order).
struct MultiLanguagePhrase {
    int Index = 0;  // carried with the row; lookups go by position
    std::string English, German, Japanese, Korean, Portuguese, Turkish, Vietnamese, Hindi, Malay,
        Indonesian;

    // The text for a language; "" for a value outside the ten.
    const std::string& Text(int language) const;
};

enum class Type_Of_Text : int { key_word = 0, ui = 1 };

// The table asset.
struct TranslateFinal {
    std::vector<MultiLanguagePhrase> KeyWord;  // row = level - 1
    std::vector<MultiLanguagePhrase> UI;       // interface rows 0..25
};

// The desktop build's settings switches, after the shared rows 0..17.
inline constexpr int kUiRowReduceMotion = 18;
inline constexpr int kUiRowHighContrast = 19;
// The line shown when progress cannot be saved.
inline constexpr int kUiRowCannotSave = 20;
// The level select's count of won levels, "Level: {n}/{total}".
inline constexpr int kUiRowLevelsCompleted = 21;
// The label above a special level in play, "Special level {n}".
inline constexpr int kUiRowSpecialLevelNumber = 22;
// The lines shown at start when the saved progress was found damaged.
inline constexpr int kUiRowProgressRecovered = 23;
inline constexpr int kUiRowProgressNotRecovered = 24;
inline constexpr int kUiRowRecentProgressUnreadable = 25;
// The short lines when a video is asked for and none comes, or one is
// closed before its end.
inline constexpr int kUiRowNoVideo = 26;
inline constexpr int kUiRowHintNeedsWholeVideo = 27;
// The tutorial's steps in tap mode.
inline constexpr int kUiRowTutorialTapOneHalf = 28;
inline constexpr int kUiRowTutorialTapOtherHalf = 29;
// The lines shown when a picture cannot be made into a puzzle.
inline constexpr int kUiRowPictureTooSmall = 30;
inline constexpr int kUiRowPictureTooPlain = 31;
inline constexpr int kUiRowPictureUnsupported = 32;
inline constexpr int kUiRowPictureTooBig = 33;
inline constexpr int kUiRowPictureDamaged = 34;
// Puzzles made from the player's pictures, and the daily puzzle.
inline constexpr int kUiRowMakePuzzle = 35;
inline constexpr int kUiRowDaily = 36;
inline constexpr int kUiRowDifficultyEasy = 37;  // then medium and hard
inline constexpr int kUiRowDailyLocked = 40;
inline constexpr int kUiRowDailyStreak = 41;
inline constexpr int kUiRowDailyDaysPlayed = 42;
inline constexpr int kUiRowDailySolvedToday = 43;
inline constexpr int kUiRowMakePuzzleHint = 44;
inline constexpr int kUiRowNoPictures = 45;
// A made puzzle's completion screen: its share button and what it did.
inline constexpr int kUiRowShare = 46;
inline constexpr int kUiRowSharedTo = 47;
inline constexpr int kUiRowShareFailed = 48;
// The level select's chapter of the player's own puzzles.
inline constexpr int kUiRowMyPuzzles = 49;
inline constexpr int kUiRowDelete = 50;
// Every row a screen reads must exist: the start check asks for all of them.
inline constexpr int kUiRowsNeeded = kUiRowDelete + 1;
inline constexpr int kKeywordRowsNeeded = 60;

struct PhraseTableResult {
    TranslateFinal table;
    std::vector<std::string> errors;  // "phrases.json: UI row 9: German: empty"
    bool ok() const { return errors.empty(); }
};

// Every language's text of a row names the same {placeholders} as its
// English text; a row breaking that is an error of the table.
PhraseTableResult ParsePhraseTable(const std::string& jsonText, const std::string& fileName);
PhraseTableResult LoadPhraseTable(const std::string& path);

const char* LanguageFieldName(int language);

// A placeholder of a text and what stands in its place: {"n", "3"} fills "{n}".
struct PhraseValue {
    const char* name;
    std::string value;
};
// The text with each {name} replaced by its value, in the order the
// language puts them ("Chapter {n}", "第{n}章"). A name without a value stays.
std::string FillPlaceholders(const std::string& text, std::initializer_list<PhraseValue> values);
// The names of the {placeholders} in a text, sorted.
std::vector<std::string> PlaceholdersOf(const std::string& text);

}  // namespace crease
