// Any text given as phrases.json is either a table or a list of errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "localisation/phrase_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto result = crease::ParsePhraseTable(text, "phrases.json");
    // An accepted table has every row the game asks for.
    if (result.ok() &&
        (result.table.UI.size() < static_cast<std::size_t>(crease::kUiRowsNeeded) ||
         result.table.KeyWord.size() < static_cast<std::size_t>(crease::kKeywordRowsNeeded)))
        std::abort();
    return 0;
}
