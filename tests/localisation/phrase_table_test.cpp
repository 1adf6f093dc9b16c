/*
 * Builds phrase tables as JSON text, parses them, and checks the errors reported and the text and
 * font that a controller gives for the stored language. The lookup tests share a fixture that
 * installs an in-memory preference store before the controller is used; a language written there
 * takes effect at the next lookup. Other tests load the table from the assets and compare chosen
 * rows, and their filled placeholders, with fixed texts. Most generated tables are sized by
 * kUiRowsNeeded, so they grow with it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/services.h"
#include "engine/ui/frame.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "save/data_player.h"

using namespace crease;

namespace {

// The texts go into the JSON unescaped, so they must hold no quotes or backslashes. Languages
// other than English and German get a fixed letter, enough to count as present.
std::string Row(int index, const std::string& english, const std::string& german = "G") {
    return R"({"Index": )" + std::to_string(index) + R"(, "English": ")" + english +
           R"(", "German": ")" + german +
           R"(", "Japanese": "J", "Korean": "K", "Portuguese": "P", "Turkish": "T", "Vietnamese": "V",
              "Hindi": "H", "Malay": "M", "Indonesian": "I"})";
}

// Each text names its origin: UI row 9 is "ui9" in English and "de9" in German, keyword row 0 is
// "kw0", so a wrong table, row or language shows in the failure. extraUi follows a comma and
// therefore needs uiRows of at least 1; its own index should be uiRows to continue the count.
std::string Table(int uiRows, int keywordRows, const std::string& extraUi = "") {
    std::string ui, kw;
    for (int i = 0; i < uiRows; ++i)
        ui += (i ? "," : "") + Row(i, "ui" + std::to_string(i), "de" + std::to_string(i));
    if (!extraUi.empty()) ui += "," + extraUi;
    for (int i = 0; i < keywordRows; ++i) kw += (i ? "," : "") + Row(i, "kw" + std::to_string(i));
    return R"({"UI": [)" + ui + R"(], "KeyWord": [)" + kw + "]}";
}

class Lookup : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SetPlayerPrefs(&store);
        const PhraseTableResult r = ParsePhraseTable(Table(kUiRowsNeeded, 60), "phrases.json");
        // errors[0] is evaluated only when the assertion fails, so an empty error list is not
        // indexed on success.
        ASSERT_TRUE(r.ok()) << r.errors[0];
        controller = world.CreateObject("lang")->AddComponent<LanguageController>();
        // Table and fonts are assigned directly, so the lookups work without stepping a frame.
        controller->languagePhrase = std::make_shared<TranslateFinal>(r.table);
        controller->UseNotoFonts();
    }
    // The store dies with the fixture, so the global pointer to it must be cleared before that.
    void TearDown() override { engine::SetPlayerPrefs(nullptr); }
    engine::MemoryKeyValueStore store;
    engine::World world;
    LanguageController* controller = nullptr;
};

// Found by fuzzing: a number too large for a double is a different error.
TEST(PhraseTable, ANumberTooLargeToHoldIsRejected) {
    const PhraseTableResult r = ParsePhraseTable("{\"UI\": [1E1111111111]}", "phrases.json");
    // Exactly one error: a text that does not parse must not also be reported for its missing
    // rows.
    ASSERT_EQ(r.errors.size(), 1u);
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(r.errors[0].rfind("phrases.json: not valid JSON", 0), 0u) << r.errors[0];
}

TEST_F(Lookup, GermanRowNineAndItsFont) {
    save::DataPlayer::SetGameLanguage(save::Language::German);
    EXPECT_EQ(controller->GetText(Type_Of_Text::ui, 9), "de9");
    EXPECT_EQ(controller->GetFont().path, controller->GermanFont.path);
}

TEST_F(Lookup, AStoredLanguageOutOfRangeReadsEnglish) {
    // Written straight to the store, as a damaged or foreign value would be. A row holds ten
    // languages, so 12 lies past them; text and font must both fall back to English.
    store.SetInt("Language", 12);
    EXPECT_EQ(controller->GetText(Type_Of_Text::ui, 9), "ui9");
    EXPECT_EQ(controller->GetFont(), controller->EnglishFont);
}

TEST_F(Lookup, KeywordRowZeroIsLevelOne) {
    EXPECT_EQ(controller->GetText(Type_Of_Text::key_word, 0), "kw0");
}

TEST_F(Lookup, ARowPastTheEndLogsOneErrorAndGivesNothing) {
    // The log is shared by the whole process, so lines left by earlier tests would spoil the count
    // below.
    engine::Log::Clear();
    // Valid rows end at kUiRowsNeeded - 1, so this is the first one past the end; the keyword
    // lookup with -1 tries the lower bound. Each adds one log line.
    EXPECT_EQ(controller->GetText(Type_Of_Text::ui, kUiRowsNeeded), "");
    EXPECT_EQ(controller->GetText(Type_Of_Text::key_word, -1), "");
    ASSERT_EQ(engine::Log::Lines().size(), 2u);
    EXPECT_EQ(engine::Log::Lines()[0].text,
              "phrase table: UI row " + std::to_string(kUiRowsNeeded) + " does not exist");
    EXPECT_EQ(engine::Log::Lines()[0].level, engine::LogLine::Level::Error);
}

TEST_F(Lookup, FontsPerLanguage) {
    using L = save::Language;
    save::DataPlayer::SetGameLanguage(L::Hindi);
    EXPECT_EQ(controller->GetFont().script, "Deva");
    save::DataPlayer::SetGameLanguage(L::Korean);
    EXPECT_EQ(controller->GetFont().faceIndex, 1);
    save::DataPlayer::SetGameLanguage(L::Japanese);
    EXPECT_EQ(controller->GetFont().faceIndex, 0);
    // Face index 0 alone would not tell the Japanese font from an ordinary single-face file, so
    // the path is compared too.
    EXPECT_NE(controller->GetFont().path, controller->EnglishFont.path);
}

TEST(LanguageControllerRule, TheFirstOneStaysAndALaterOneRemovesItself) {
    engine::World world;
    auto* first = world.CreateObject("a")->AddComponent<LanguageController>();
    engine::GameObject* second = world.CreateObject("b");
    second->AddComponent<LanguageController>();
    // The duplicate is looked for only after a full frame. Its whole object must be gone by then,
    // not just the component.
    engine::StepFrame(world, 0.016f);
    EXPECT_EQ(LanguageController::instance, first);
    EXPECT_EQ(world.Find("b"), nullptr);
}

TEST(PhraseTableCheck, NamesTheRowAndLanguageOfEveryProblem) {
    // This row gets the index just after the needed rows. German is present but empty and Hindi is
    // absent altogether; both must give the same message.
    const std::string bad =
        R"({"Index": )" + std::to_string(kUiRowsNeeded) + R"(, "English": "x", "German": ""})";
    const PhraseTableResult r = ParsePhraseTable(Table(kUiRowsNeeded, 59, bad), "phrases.json");
    ASSERT_FALSE(r.ok());
    // Searches for whole messages without counting them, because the row's other absent languages
    // add errors of their own.
    auto has = [&](const std::string& s) {
        for (auto& e : r.errors)
            if (e == s) return true;
        return false;
    };
    const std::string row = "phrases.json: UI row " + std::to_string(kUiRowsNeeded);
    EXPECT_TRUE(has(row + ": German: missing or empty"));
    EXPECT_TRUE(has(row + ": Hindi: missing or empty"));
    EXPECT_TRUE(has("phrases.json: KeyWord: needs at least 60 rows, has 59"));
}

TEST(PhraseTableCheck, TooFewInterfaceRowsAndBadJson) {
    EXPECT_FALSE(ParsePhraseTable(Table(17, 60), "p.json").ok());
    // The shared 18 rows are not enough: the settings panel reads rows 18 and
    // 19, the notice that progress cannot be saved row 20, the level select
    // and the in-level label rows 21 and 22, the notices of a damaged save
    // rows 23 to 25, the lines when no video comes rows 26 and 27, the
    // tap-mode tutorial rows 28 and 29, the lines of a refused picture and
    // the made and daily puzzles' screens rows 30 to 45, sharing a made
    // puzzle rows 46 to 48, the chapter of the player's own puzzles 49 and 50.
    const PhraseTableResult shared = ParsePhraseTable(Table(18, 60), "p.json");
    // The 18 rows are complete in themselves, so the row count is the only error.
    ASSERT_EQ(shared.errors.size(), 1u);
    // The 51 is written out, so this text must change along with kUiRowsNeeded.
    EXPECT_EQ(shared.errors[0], "p.json: UI: needs at least 51 rows, has 18");
    // One row short fails and the exact number passes, which pins the limit from both sides.
    EXPECT_FALSE(ParsePhraseTable(Table(kUiRowsNeeded - 1, 60), "p.json").ok());
    EXPECT_TRUE(ParsePhraseTable(Table(kUiRowsNeeded, 60), "p.json").ok());
    EXPECT_FALSE(ParsePhraseTable("[1,", "p.json").ok());
    // A file that cannot be opened comes back as a failed result, like bad JSON.
    EXPECT_FALSE(LoadPhraseTable("/nonexistent/phrases.json").ok());
}

TEST(PhraseTableCheck, TheShippedTableIsComplete) {
    const PhraseTableResult r =
        LoadPhraseTable(std::string(CREASE_TEST_ASSETS) + "/phrases.json");
    ASSERT_TRUE(r.ok()) << r.errors[0];
    // Rows 0-17, the desktop switches 18 and 19, the cannot-save line 20, the
    // won-levels count 21, the special level's label 22 and the damaged-save
    // lines 23-25.
    EXPECT_GE(r.table.UI.size(), static_cast<size_t>(kUiRowsNeeded));
    EXPECT_EQ(r.table.UI[kUiRowCannotSave].English, "Progress can't be saved right now");
    EXPECT_EQ(r.table.UI[kUiRowProgressRecovered].English,
              "Saved progress was damaged and has been recovered");
    EXPECT_EQ(r.table.UI[kUiRowProgressNotRecovered].English,
              "Saved progress was damaged and could not be recovered");
    EXPECT_EQ(r.table.UI[kUiRowRecentProgressUnreadable].English,
              "Your most recent progress could not be read");
    // Exact, where the UI count is only a lower bound: there is one keyword for each of the 60
    // levels.
    EXPECT_EQ(r.table.KeyWord.size(), 60u);
    EXPECT_EQ(r.table.UI[9].English, "Level complete!");
}

// Rows a reader found wrong: level 49 is a hot-air balloon, the Japanese
// decline button was stiff, the Malay teddy bear was a bear statue.
TEST(PhraseTableCheck, TheShippedTextsSayWhatThePicturesShow) {
    const PhraseTableResult r =
        LoadPhraseTable(std::string(CREASE_TEST_ASSETS) + "/phrases.json");
    ASSERT_TRUE(r.ok()) << r.errors[0];
    struct Case {
        // Refers into r.table, so r must outlive the cases.
        const MultiLanguagePhrase& row;
        save::Language language;
        const char* text;
    };
    // Keyword rows count from 0, so level 49 is row 48.
    const MultiLanguagePhrase& balloon = r.table.KeyWord[48];
    const Case cases[] = {
        {balloon, save::Language::English, "Hot-air balloon"},
        {balloon, save::Language::Hindi, "गर्म हवा का गुब्बारा"},
        {balloon, save::Language::Turkish, "Sıcak hava balonu"},
        {balloon, save::Language::Malay, "Belon udara panas"},
        {balloon, save::Language::Portuguese, "Balão de ar quente"},
        {r.table.UI[12], save::Language::Japanese, "今はやめておく"},
        {r.table.KeyWord[35], save::Language::Malay, "Beruang teddy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.row.Text(static_cast<int>(c.language)), c.text) << c.row.English;
}

// A number goes where the language puts it, not after the text.
TEST(PhraseTableCheck, TheShippedNumbersStandInEachLanguagesOrder) {
    const PhraseTableResult r = LoadPhraseTable(std::string(CREASE_TEST_ASSETS) + "/phrases.json");
    ASSERT_TRUE(r.ok()) << r.errors[0];
    struct Case {
        int row;
        save::Language language;
        // The arrays behind these lists live as long as the braced cases array below. A Case built
        // in a helper and returned would leave its list dangling.
        std::initializer_list<PhraseValue> values;
        const char* text;
    };
    using L = save::Language;
    const Case cases[] = {
        {6, L::English, {{"n", "1"}}, "Chapter 1"},
        {6, L::Japanese, {{"n", "1"}}, "第1章"},
        {6, L::Turkish, {{"n", "2"}}, "2. Bölüm"},
        {5, L::German, {{"n", "12"}}, "Level 12"},
        {kUiRowLevelsCompleted, L::English, {{"n", "3"}, {"total", "60"}}, "Level: 3/60"},
        {kUiRowSpecialLevelNumber, L::Korean, {{"n", "4"}}, "스페셜 레벨 4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(r.table.UI[c.row].Text(static_cast<int>(c.language)), c.values),
                  c.text)
            << c.row;
}

TEST(PhraseTableCheck, ATranslationMustNameTheEnglishPlaceholders) {
    struct Case {
        const char* german;
        bool ok;
    };
    // Position is free but the names must match: a missing {n}, another name in its place and an
    // extra {total} are each refused.
    for (const Case c : {Case{"Kapitel {n}", true}, Case{"{n}. Kapitel", true},
                         Case{"Kapitel", false}, Case{"Kapitel {m}", false},
                         Case{"Kapitel {n} {total}", false}}) {
        const PhraseTableResult r =
            ParsePhraseTable(Table(kUiRowsNeeded, 60, Row(kUiRowsNeeded, "Chapter {n}", c.german)),
                             "phrases.json");
        // The other languages' "J", "K" … lack {n} too: only German is looked at here.
        bool germanFlagged = false;
        for (const std::string& e : r.errors)
            if (e == "phrases.json: UI row " + std::to_string(kUiRowsNeeded) +
                         ": German: its {placeholders} differ from the English text's")
                germanFlagged = true;
        EXPECT_EQ(germanFlagged, !c.ok) << c.german;
    }
}

TEST(Placeholders, FillsEachNameWhereverItStands) {
    struct Case {
        const char* text;
        const char* filled;
    };
    // With n = 7 and total = 60, "{total}-{n}-{n}" gives "60-7-7": a name may repeat and stand in
    // any order. An unknown name keeps its braces, and a brace that is never closed stays as plain
    // text.
    for (const Case c : {Case{"Level: {n}/{total}", "Level: 7/60"}, Case{"第{n}章", "第7章"},
                         Case{"{total}-{n}-{n}", "60-7-7"}, Case{"no numbers", "no numbers"},
                         Case{"{other} {n}", "{other} 7"}, Case{"open { and {n", "open { and {n"},
                         Case{"", ""}})
        EXPECT_EQ(FillPlaceholders(c.text, {{"n", "7"}, {"total", "60"}}), c.filled) << c.text;
    // The names come back as n, total although the text has total first, so the result does not
    // follow the order of the text.
    EXPECT_EQ(PlaceholdersOf("{total} of {n}"), (std::vector<std::string>{"n", "total"}));
}

}  // namespace
