// The phrase table: every interface text and level keyword in ten languages,
// read from assets/phrases.json and checked at start.
#pragma once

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
    std::vector<MultiLanguagePhrase> UI;       // interface rows 0..20
};

// The desktop build's settings switches, after the shared rows 0..17.
inline constexpr int kUiRowReduceMotion = 18;
inline constexpr int kUiRowHighContrast = 19;
// The line shown when progress cannot be saved.
inline constexpr int kUiRowCannotSave = 20;
// Every row a screen reads must exist: the start check asks for all of them.
inline constexpr int kUiRowsNeeded = kUiRowCannotSave + 1;
inline constexpr int kKeywordRowsNeeded = 60;

struct PhraseTableResult {
    TranslateFinal table;
    std::vector<std::string> errors;  // "phrases.json: UI row 9: German: empty"
    bool ok() const { return errors.empty(); }
};

PhraseTableResult ParsePhraseTable(const std::string& jsonText, const std::string& fileName);
PhraseTableResult LoadPhraseTable(const std::string& path);

const char* LanguageFieldName(int language);

}  // namespace crease
