#include "engine/json_text.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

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
    std::string syntax;
    try {
        value = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& e) {  // also a number too large to hold
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..."
        const std::string what = e.what();
        const size_t tag = what.rfind("] ", 40);
        syntax = tag == std::string::npos ? what : what.substr(tag + 2);
    }
    if (!tooDeep && !syntax.empty()) {
        if (error) *error = "not valid JSON: " + QuotedExcerpt(syntax, 160);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (tooDeep) {  // also when the text breaks off deep inside
        if (error) *error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return value;
}

}  // namespace engine
