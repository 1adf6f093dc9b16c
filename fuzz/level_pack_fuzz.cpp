// Any text given as levels.json is either a pack or a list of errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/level_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto result = crease::content::ParseLevelPack(text, "levels.json", 0);
    // A refusal always says why; an accepted pack has levels.
    if (!result.ok() && result.errors.empty()) std::abort();
    if (result.ok() && result.pack->levels.empty()) std::abort();
    return 0;
}
