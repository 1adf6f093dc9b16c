/*
 * Decides which language is shown and hands out its texts and fonts. Each lookup starts from the
 * stored language, falls back to English when no font is available for it, and uses that same rule
 * for both the phrase column and the font, so the two match. One controller registers itself as
 * the shared instance and is kept across scene loads. Its phrase table and fonts have to be filled
 * in before lookups give useful results.
 */
#include "localisation/language_controller.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/font_catalogue.h"
#include "engine/world.h"
#include "save/data_player.h"

namespace crease {

engine::ui::FontRole FontRoleFor(save::Language language) {
    using engine::ui::FontRole;
    using L = save::Language;
    switch (language) {
        case L::Japanese:
            return FontRole::Japanese;
        case L::Korean:
            return FontRole::Korean;
        case L::Hindi:
            return FontRole::Devanagari;
        // The other languages share the Latin face; a new one in another script needs its own
        // case, or LanguageUsable would test the wrong font.
        default:
            return FontRole::LatinRegular;
    }
}

bool LanguageUsable(save::Language language) {
    return engine::ui::FontAvailable(FontRoleFor(language));
}

save::Language ShownLanguage() {
    const save::Language stored = save::DataPlayer::GameLanguage();
    // English is returned without testing its own font, which ends the fallback.
    return LanguageUsable(stored) ? stored : save::Language::English;
}

LanguageController* LanguageController::instance = nullptr;

void LanguageController::Awake() {
    // The first controller stays; a later one destroys its own object and returns before it can
    // take over the pointer.
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().KeepOnSceneLoad(&gameObject());
}

void LanguageController::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving controller.
    if (instance == this) instance = nullptr;
}

std::string LanguageController::GetText(Type_Of_Text typeOfText, int index) const {
    if (!languagePhrase) return "";
    const std::vector<MultiLanguagePhrase>* list = nullptr;
    const char* name = "";
    switch (typeOfText) {
        case Type_Of_Text::key_word:
            list = &languagePhrase->KeyWord;
            name = "KeyWord";
            break;
        case Type_Of_Text::ui:
            list = &languagePhrase->UI;
            name = "UI";
            break;
    }
    if (!list) return "";
    // Negative rows are caught here too, before the cast to size_t would turn them into huge
    // indexes.
    if (index < 0 || index >= static_cast<int>(list->size())) {
        engine::Log::Error(std::string("phrase table: ") + name + " row " + std::to_string(index) +
                           " does not exist");
        return "";
    }
    // The enum's value serves as the column number, so the order of save::Language must match the
    // field order in the phrase table.
    return (*list)[static_cast<size_t>(index)].Text(static_cast<int>(ShownLanguage()));
}

const engine::FontFace& LanguageController::GetFont() const {
    using L = save::Language;
    switch (ShownLanguage()) {
        case L::German:
            return GermanFont;
        case L::Japanese:
            return JapaneseFont;
        case L::Korean:
            return KoreanFont;
        case L::Portuguese:
            return PortugueseFont;
        case L::Turkish:
            return TurkishFont;
        case L::Vietnamese:
            return VietnameseFont;
        case L::Hindi:
            return HindiFont;
        case L::Malay:
            return MalayFont;
        case L::Indonesian:
            return IndonesianFont;
        case L::English:
            // There is no default case, so the compiler can warn when a new language is missing; a
            // value outside the enum still ends up with English.
            break;
    }
    return EnglishFont;
}

void LanguageController::SetText(engine::ui::Label& label, Type_Of_Text type, int index) const {
    label.font = GetFont();
    label.text = GetText(type, index);
}

void LanguageController::UseNotoFonts() {
    using engine::ui::CataloguedFace;
    using engine::ui::FontRole;
    const engine::FontFace latin = CataloguedFace(FontRole::LatinRegular);
    EnglishFont = GermanFont = PortugueseFont = TurkishFont = VietnameseFont = MalayFont =
        IndonesianFont = latin;
    JapaneseFont = CataloguedFace(FontRole::Japanese);
    KoreanFont = CataloguedFace(FontRole::Korean);
    HindiFont = CataloguedFace(FontRole::Devanagari);
}

}  // namespace crease
