/*
 * Draws sample phrases of one language onto a PNG and checks that the language's font covers its
 * texts. The command entry point loads the phrase table, creates the platform services, sets up
 * the fonts and stops on any fatal font problem before it hands over to the drawing function. That
 * function builds a throwaway world with a language controller to get the same texts and font
 * lookup, and installs temporary preferences that it must remove again before returning. Failures
 * come back as an error string, which the entry point prints and turns into exit code 1.
 */
#include "app/tools/phrase_card.h"

#include <cstdio>

#include "app/cli.h"
#include "app/font_check.h"
#include "content/asset_paths.h"
#include "engine/media.h"
#include "engine/services.h"
#include "engine/ui/font_catalogue.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "platform/backends.h"

namespace app {

bool WritePhraseCard(const crease::TranslateFinal& table, int language, const std::string& path,
                     std::string* error) {
    // Both must be available before anything global is changed, which is why this early return has
    // no preferences to reset.
    engine::TextRasterizer* text = engine::Media::Text();
    engine::ImageCodec* codec = engine::Media::Codec();
    if (!text || !codec) {
        *error = "no text renderer or picture encoder";
        return false;
    }
    // The global preferences point at this local store, so each return after this must first reset
    // them to null or they would be left dangling. The language is stored before the controller is
    // created.
    engine::MemoryKeyValueStore prefs;
    prefs.SetInt("Language", language);
    engine::SetPlayerPrefs(&prefs);
    engine::World world;
    engine::GameObject* o = world.CreateObject("lang");
    auto* lang = o->AddComponent<crease::LanguageController>();
    // The controller gets its own shared copy, so the caller's table is neither changed nor tied
    // to the world's lifetime.
    lang->languagePhrase = std::make_shared<crease::TranslateFinal>(table);
    lang->UseNotoFonts();

    using T = crease::Type_Of_Text;
    struct Line {
        std::string text;
        int size;
    };
    // Keeps only the file name: "fonts/A.ttf" gives "A.ttf". With no slash, rfind returns npos,
    // adding 1 wraps to 0, and the whole path is kept.
    const std::string head = std::string(crease::LanguageFieldName(language)) + " — " +
                             lang->GetFont().path.substr(lang->GetFont().path.rfind('/') + 1);
    const auto filled = [&](int row, std::initializer_list<crease::PhraseValue> values) {
        return crease::FillPlaceholders(lang->GetText(T::ui, row), values);
    };
    const std::vector<Line> lines = {
        {filled(5, {{"n", "12"}}), 64},
        {filled(crease::kUiRowLevelsCompleted, {{"n", "12"}, {"total", "60"}}), 48},
        {filled(6, {{"n", "3"}}), 48},
        {lang->GetText(T::ui, 9), 64},
        {lang->GetText(T::ui, 13), 44},
        {lang->GetText(T::ui, 16) + " ...", 48},
        {lang->GetText(T::key_word, 0) + "  /  " + lang->GetText(T::key_word, 22) + "  /  " +
             lang->GetText(T::key_word, 58),
         52},
    };
    engine::Image card(1080, 900, engine::Color::FromRGB(246, 240, 228));
    const engine::Color ink = engine::Color::FromRGB(70, 52, 40);
    // The heading holds a language field name and a font file name, so it is drawn in the Latin
    // face and not the language's own.
    const engine::FontFace latin = engine::ui::CataloguedFace(engine::ui::FontRole::LatinRegular);
    int y = 40;
    const engine::Image title = text->RenderLine(latin, 30, head);
    engine::BlitOver(card, title, 48, y, engine::Color::FromRGB(150, 130, 110));
    y += title.height + 30;
    for (const Line& line : lines) {
        const engine::Image img = text->RenderLine(lang->GetFont(), line.size, line.text);
        // A missing glyph ends the run with an error, so no card is saved with gaps in it.
        if (!text->CanRender(lang->GetFont(), line.text)) {
            *error = "the font has no glyph for part of: " + line.text;
            engine::SetPlayerPrefs(nullptr);
            return false;
        }
        engine::BlitOver(card, img, 48, y, ink);
        // Advances by the taller of the drawn image and the nominal size, plus a gap of 28: size
        // 64 with an image 50 high moves down 92. Flat text therefore does not pull the next line
        // up.
        y += std::max(img.height, line.size) + 28;
    }
    // Every text of the language, not only the card's lines, must draw in its font.
    for (const auto* list : {&table.UI, &table.KeyWord})
        for (size_t row = 0; row < list->size(); ++row) {
            // Placeholders are drawn as the digits that fill them.
            const std::string t = crease::FillPlaceholders(
                (*list)[row].Text(language), {{"n", "0123456789"}, {"total", "0123456789"}});
            if (!text->CanRender(lang->GetFont(), t)) {
                *error = std::string("the font has no glyph for part of ") +
                         (list == &table.UI ? "UI" : "KeyWord") + " row " + std::to_string(row) +
                         ": " + t;
                engine::SetPlayerPrefs(nullptr);
                return false;
            }
        }
    // The preferences are no longer needed once drawing and checks are done; clearing them first
    // covers both outcomes of the save.
    engine::SetPlayerPrefs(nullptr);
    return codec->SavePng(card, path, error);
}

int RunPhraseCard(const Options& options) {
    const std::string assets = crease::content::FindAssetDirectory(options.assetsDir);
    const auto table = crease::LoadPhraseTable(assets + "/phrases.json");
    if (!table.ok()) {
        for (const std::string& e : table.errors) std::fprintf(stderr, "crease: %s\n", e.c_str());
        return 1;
    }
    // Held until the function ends, since the drawing relies on the text renderer and picture
    // encoder that come with the services.
    auto services = platform::CreateServices({options.dataDir, true});
    FontSetup fonts = SetUpFonts(services->text(), options.fontsDir);
    // The card shows one language: its font must be there, whatever it is.
    const auto language = static_cast<save::Language>(LanguageFromCode(options.phraseCardLang));
    // Font notes are normally not printed here, but if the requested language is unusable they
    // become fatal, so the run stops and the messages explain why.
    if (!crease::LanguageUsable(language))
        fonts.fatal.insert(fonts.fatal.end(), fonts.notes.begin(), fonts.notes.end());
    // Prints every fatal message before leaving, not just the first.
    for (const std::string& p : fonts.fatal) std::fprintf(stderr, "crease: %s\n", p.c_str());
    if (!fonts.fatal.empty()) return 1;
    std::string error;
    if (!WritePhraseCard(table.table, static_cast<int>(language), options.phraseCardPath, &error)) {
        std::fprintf(stderr, "crease: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
