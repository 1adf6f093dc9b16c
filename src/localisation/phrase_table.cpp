#include "localisation/phrase_table.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/file_access.h"
#include "engine/json_text.h"

namespace crease {

namespace {
constexpr const char* kFields[save::kLanguageCount] = {
    "English", "German",     "Japanese", "Korean", "Portuguese",
    "Turkish", "Vietnamese", "Hindi",    "Malay",  "Indonesian"};

// The array is built at each call because it points into the given phrase; an unknown language
// number gives null.
std::string* Field(MultiLanguagePhrase& p, int language) {
    std::string* fields[save::kLanguageCount] = {
        &p.English, &p.German,     &p.Japanese, &p.Korean, &p.Portuguese,
        &p.Turkish, &p.Vietnamese, &p.Hindi,    &p.Malay,  &p.Indonesian};
    return language >= 0 && language < save::kLanguageCount ? fields[language] : nullptr;
}

void ReadList(const nlohmann::json& root, const char* name, size_t needed, const std::string& file,
              std::vector<MultiLanguagePhrase>& out, std::vector<std::string>& errors) {
    if (!root.contains(name) || !root[name].is_array()) {
        errors.push_back(file + ": " + name + ": missing or not a list");
        return;
    }
    const nlohmann::json& list = root[name];
    for (size_t row = 0; row < list.size(); ++row) {
        const nlohmann::json& item = list[row];
        const std::string where = file + ": " + name + " row " + std::to_string(row);
        MultiLanguagePhrase p;
        if (!item.is_object()) {
            errors.push_back(where + ": not an object");
            out.push_back(p);
            continue;
        }
        if (item.contains("Index") && item["Index"].is_number_integer())
            p.Index = item["Index"].get<int>();
        for (int lang = 0; lang < save::kLanguageCount; ++lang) {
            const char* field = kFields[lang];
            if (!item.contains(field) || !item[field].is_string() ||
                item[field].get<std::string>().empty())
                errors.push_back(where + ": " + field + ": missing or empty");
            else
                *Field(p, lang) = item[field].get<std::string>();
        }
        const std::vector<std::string> english = PlaceholdersOf(p.English);
        for (int lang = 1; lang < save::kLanguageCount; ++lang) {
            const std::string& text = *Field(p, lang);
            if (!text.empty() && PlaceholdersOf(text) != english)
                errors.push_back(where + ": " + kFields[lang] +
                                 ": its {placeholders} differ from the English text's");
        }
        out.push_back(std::move(p));
    }
    if (list.size() < needed)
        errors.push_back(file + ": " + name + ": needs at least " + std::to_string(needed) +
                         " rows, has " + std::to_string(list.size()));
}
}  // namespace

const char* LanguageFieldName(int language) {
    return language >= 0 && language < save::kLanguageCount ? kFields[language] : "";
}

std::vector<std::string> PlaceholdersOf(const std::string& text) {
    std::vector<std::string> names;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        names.push_back(text.substr(open + 1, close - open - 1));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FillPlaceholders(const std::string& text, std::initializer_list<PhraseValue> values) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        const std::string name = text.substr(open + 1, close - open - 1);
        const PhraseValue* value = nullptr;
        for (const PhraseValue& v : values)
            if (name == v.name) value = &v;
        out += value ? value->value : text.substr(open, close - open + 1);
        at = close + 1;
    }
    if (at < text.size()) out.append(text, at, std::string::npos);
    return out;
}

const std::string& MultiLanguagePhrase::Text(int language) const {
    // Static, so the reference returned for an unknown language stays valid after the call.
    static const std::string empty;
    // The cast lets one Field serve both filling and reading; nothing is written through the
    // pointer here.
    const std::string* f = Field(const_cast<MultiLanguagePhrase&>(*this), language);
    return f ? *f : empty;
}

PhraseTableResult ParsePhraseTable(const std::string& text, const std::string& file) {
    PhraseTableResult r;
    std::string why;
    const nlohmann::json root = engine::ParseJsonText(text, &why);
    if (root.is_discarded()) {
        r.errors.push_back(file + ": " + why);
        return r;
    }
    if (!root.is_object()) {
        r.errors.push_back(file + ": must be an object with KeyWord and UI lists");
        return r;
    }
    // Both lists are read even if the first has errors, so one run reports the problems of both.
    ReadList(root, "UI", kUiRowsNeeded, file, r.table.UI, r.errors);
    ReadList(root, "KeyWord", kKeywordRowsNeeded, file, r.table.KeyWord, r.errors);
    return r;
}

PhraseTableResult LoadPhraseTable(const std::string& path) {
    // The shipped table is some 30 KB; a file hundreds of times larger is
    // not one, and would stall the start.
    constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    const engine::FileRead read = engine::ReadRegularFile(path, kMaxBytes);
    if (!read.ok) {
        PhraseTableResult r;
        r.errors.push_back(read.missing ? path + ": cannot be read" : read.error);
        return r;
    }
    return ParsePhraseTable(read.bytes, path);
}

}  // namespace crease
