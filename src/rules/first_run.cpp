#include "rules/first_run.h"

#include <cctype>

#include "engine/services.h"
#include "save/data_player.h"

namespace crease {

save::Language LanguageFromSystem(const std::string& code) {
    std::string lang;
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    using L = save::Language;
    if (lang == "de") return L::German;
    if (lang == "id" || lang == "in") return L::Indonesian;
    if (lang == "ja") return L::Japanese;
    if (lang == "ko") return L::Korean;
    if (lang == "pt") return L::Portuguese;
    if (lang == "tr") return L::Turkish;
    if (lang == "vi") return L::Vietnamese;
    return L::English;
}

void RunFirstRunStep() {
    using save::DataPlayer;
    if (DataPlayer::IsRunOnceTIme()) return;
    const DataPlayer::Batch batch;
    DataPlayer::SetIsRunOnceTIme(true);
    DataPlayer::SetGameLanguage(LanguageFromSystem(engine::CurrentPlatform().SystemLanguage()));
}

}  // namespace crease
