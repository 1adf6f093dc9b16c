// The single point of lookup for interface texts and level keywords in the
// player's language, and the font labels must use for that language.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/media.h"
#include "engine/ui/font_catalogue.h"
#include "engine/ui/label.h"
#include "localisation/phrase_table.h"
#include "save/language.h"

namespace crease {

// The font role a language's labels draw with.
engine::ui::FontRole FontRoleFor(save::Language language);
// Whether a language can be chosen: its font was found and draws.
bool LanguageUsable(save::Language language);
// The stored language, or English while the stored one cannot be used (its
// font went missing since it was chosen); the stored choice is kept.
save::Language ShownLanguage();

class LanguageController : public engine::Component {
    CREASE_COMPONENT(LanguageController, engine::Component)
  public:
    static LanguageController* instance;

    std::shared_ptr<const TranslateFinal> languagePhrase;
    engine::FontFace EnglishFont, GermanFont, JapaneseFont, KoreanFont, PortugueseFont, TurkishFont,
        VietnameseFont, HindiFont, MalayFont, IndonesianFont;

    void Awake() override;  // the singleton rule; lives across scene loads
    void OnDestroy() override;

    // The row's text in the stored language (read at every call). A row past
    // the end of its list logs one error naming the list and row, and gives "".
    std::string GetText(Type_Of_Text typeOfText, int index) const;
    const engine::FontFace& GetFont() const;

    // Gives the label the current language's font, then the row's text.
    void SetText(engine::ui::Label& label, Type_Of_Text type, int index) const;

    // The fonts of the Noto families installed with the game.
    void UseNotoFonts();
};

}  // namespace crease
