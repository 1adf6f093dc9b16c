// Any text given as settings.json is either settings or one error naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same steps as LoadServiceSettings, without the file.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return 0;
    std::string error;
    const auto settings = services::ParseServiceSettings(root, "settings.json", &error);
    if (!settings && error.rfind("settings.json:", 0) != 0) std::abort();
    return 0;
}
