/*
 * Chooses the interface language at the first start and stores it. RunFirstRunStep hands the
 * platform's language list to LanguageFromSystem, which tries each code in turn through
 * ChosenForSystemLanguage.
 */
#include "rules/first_run.h"

#include <cctype>
#include <optional>

#include "engine/services.h"
#include "save/data_player.h"

namespace crease {

// Only the leading letters count, in lower case: "pt_BR" stops at the underscore and matches as
// "pt".
std::optional<save::Language> ChosenForSystemLanguage(const std::string& code) {
    std::string lang;
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    using L = save::Language;
    // English needs its own line although it is also the fallback: with "en" before "de" in the
    // list, the search must end here and not go on to German.
    if (lang == "en") return L::English;
    if (lang == "de") return L::German;
    // "in" is the older code for Indonesian.
    if (lang == "id" || lang == "in") return L::Indonesian;
    if (lang == "ja") return L::Japanese;
    if (lang == "ko") return L::Korean;
    if (lang == "pt") return L::Portuguese;
    if (lang == "tr") return L::Turkish;
    if (lang == "vi") return L::Vietnamese;
    return std::nullopt;
}

save::Language LanguageFromSystem(const std::string& code) {
    return ChosenForSystemLanguage(code).value_or(save::Language::English);
}

save::Language LanguageFromSystem(const std::vector<std::string>& codes,
                                  const std::function<bool(save::Language)>& usable) {
    for (const std::string& code : codes)
        if (const auto lang = ChosenForSystemLanguage(code); lang && (!usable || usable(*lang)))
            return *lang;
    return save::Language::English;
}

void RunFirstRunStep(const std::function<bool(save::Language)>& usable) {
    using save::DataPlayer;
    if (DataPlayer::IsRunOnceTIme()) return;
    // The flag and the language go into one batch, so the step is not marked done without its
    // language.
    const DataPlayer::Batch batch;
    DataPlayer::SetIsRunOnceTIme(true);
    DataPlayer::SetGameLanguage(
        LanguageFromSystem(engine::CurrentPlatform().SystemLanguages(), usable));
}

}  // namespace crease
