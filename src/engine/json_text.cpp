#include "engine/json_text.h"

namespace engine {

nlohmann::json ParseJsonText(std::string_view text, std::string* error) {
    bool tooDeep = false;
    // `depth` counts the containers already open around the one starting.
    const nlohmann::json::parser_callback_t limitDepth =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= kJsonMaxDepth)
                tooDeep = true;
            return !tooDeep;  // keep nothing once too deep: the result is thrown away
        };
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& e) {  // also a number too large to hold
        if (error) *error = "not valid JSON: " + QuotedExcerpt(e.what(), 160);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (tooDeep) {
        if (error) *error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return value;
}

std::string QuotedExcerpt(std::string_view text, size_t limit) {
    size_t cut = text.size();
    if (cut > limit) {
        cut = limit;
        // Back up to the first byte of a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out(text.substr(0, cut));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';  // keeps it one line
    if (cut < text.size()) out += "...";
    return out;
}

}  // namespace engine
