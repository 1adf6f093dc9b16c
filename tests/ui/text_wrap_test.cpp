// Line breaks: Japanese breaks between phrases, never inside a katakana word
// or before small kana and closing marks; long captions wrap before they shrink;
// middle-aligned text centres its glyphs.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/text_fit_group.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::UiTest;

namespace {

// Every code point 10 pixels wide.
int TenEach(const std::string& s) {
    return static_cast<int>(DecodeUtf8(s).size()) * 10;
}

struct WrapCase {
    const char* text;
    int width;  // in code points
    std::vector<std::string> lines;
};

TEST(JapaneseWrap, BreaksBetweenPhrasesOnly) {
    const WrapCase cases[] = {
        // Broke as "…ドラッ|グ…": a katakana word stays whole.
        {"切った部分を正しい位置までドラッグしよう", 16,
         {"切った部分を正しい位置まで", "ドラッグしよう"}},
        {"切った部分を正しい位置までドラッグしよう", 10,
         {"切った部分を正しい", "位置まで", "ドラッグしよう"}},
        {"絵がぴったり合ったら指を離そう", 8, {"絵がぴったり", "合ったら指を", "離そう"}},
        {"指でなぞって絵を切り分けよう", 9, {"指でなぞって絵を", "切り分けよう"}},
        // Closing marks and small kana never start a line, even when a phrase is
        // wider than the line and breaks between its characters.
        {"きょうはとてもいいてんきですね。", 5, {"きょうはと", "てもいいて", "んきです", "ね。"}},
        {"スペシャルレベル", 4, {"スペシャ", "ルレベル"}},
        // Spaced scripts keep their words.
        {"Bahasa Indonesia", 10, {"Bahasa", "Indonesia"}},
    };
    for (const WrapCase& c : cases) {
        const auto lines = WrapParagraph(c.text, c.width * 10, TenEach);
        EXPECT_EQ(lines, c.lines) << c.text << " at " << c.width;
        for (size_t i = 1; i < lines.size(); ++i) {
            const char32_t first = DecodeUtf8(lines[i]).front();
            for (char32_t never : std::u32string(U"ぁぃぅぇぉっゃゅょァィゥェォッャュョー、。」"))
                EXPECT_NE(first, never) << lines[i];
        }
    }
}

// Lines whose glyphs fill only the top half of their box, as a Devanagari
// face's glyphs sit high in its tall line box.
class HighGlyphs : public TextRasterizer {
  public:
    Image RenderLine(const FontFace&, int pixelSize, const std::string& utf8) override {
        const int n = static_cast<int>(DecodeUtf8(utf8).size());
        Image image(n * pixelSize / 2, pixelSize);
        for (int y = 0; y < pixelSize / 2; ++y)
            for (int x = 0; x < image.width; ++x) image.SetPixel(x, y, Color::White());
        return image;
    }
    bool CanRender(const FontFace&, const std::string&) override { return true; }
    bool ProbeFace(const FontFace&, std::string*) override { return true; }
};

class CaptionTest : public UiTest {
  protected:
    Label* label = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        label = world.CreateObject("caption", rootObject)->AddComponent<Label>();
        label->font = {"noto", 0, ""};
        label->fontSize = 40;  // 20 a code point, 40 high
    }
    // The drawn quad of the label's text (design units, y up).
    Rect DrawnRect() {
        Frame();
        for (const DrawCommand& c : list.commands)
            if (c.texture == label->texture()) {
                Rect r{1e9f, 1e9f, -1e9f, -1e9f};
                for (const auto& v : c.vertices) {
                    r.xMin = std::min(r.xMin, v.x);
                    r.xMax = std::max(r.xMax, v.x);
                    r.yMin = std::min(r.yMin, v.y);
                    r.yMax = std::max(r.yMax, v.y);
                }
                return r;
            }
        ADD_FAILURE() << "the label drew nothing";
        return {};
    }
};

TEST_F(CaptionTest, ALongCaptionWrapsToTwoLinesBeforeItShrinks) {
    label->text = "Bewegung reduzieren";  // 19 code points: 380 wide
    label->maxWidth = 200;
    label->maxLines = 2;
    EXPECT_EQ(label->printedSize(), Vector2(200, 80));  // "Bewegung" / "reduzieren", full size
    EXPECT_NEAR(label->LocalRect().width(), 200, 1e-3);
    // Three words that need three lines at the width allowed: the lines
    // widen until two hold them, and only then is the block drawn smaller.
    label->text = "Hiệu ứng âm thanh cao";  // 21 code points
    label->maxWidth = 120;
    // "Hiệu ứng âm" / "thanh cao": 220 wide, drawn at 120 / 220.
    EXPECT_EQ(label->printedSize(), Vector2(220, 80));
    EXPECT_NEAR(label->LocalRect().width(), 120, 1e-3);
    EXPECT_NEAR(label->LocalRect().height(), 80 * 120.0f / 220, 1e-3);
    // One word too wide for the line is never broken: it shrinks.
    label->text = "ハイコントラスト";  // 8 code points: 160 wide
    label->maxWidth = 100;
    EXPECT_EQ(label->printedSize(), Vector2(160, 40));
    EXPECT_NEAR(label->LocalRect().width(), 100, 1e-3);
    // A line a little too wide is drawn a little smaller, on one line.
    label->text = "Hoher Kontrast";  // 280 wide: fits at 0.89
    label->maxWidth = 250;
    EXPECT_EQ(label->printedSize(), Vector2(280, 40));
    EXPECT_NEAR(label->LocalRect().width(), 250, 1e-3);
    // One line: shrinks, as before.
    label->maxLines = 1;
    label->text = "Bewegung reduzieren";
    label->maxWidth = 200;
    EXPECT_EQ(label->printedSize(), Vector2(380, 40));
    EXPECT_NEAR(label->LocalRect().height(), 40 * 200.0f / 380, 1e-3);
}

TEST_F(CaptionTest, MiddleAlignedTextCentresItsGlyphsNotItsBox) {
    HighGlyphs high;
    Media::SetTextRasterizer(&high);
    label->text = "लेवल 1";
    const Rect box = label->LocalRect();
    EXPECT_EQ(box, (Rect{-60, -20, 60, 20}));
    // The glyphs fill the box's top half: the quad moves down by a quarter
    // of its height, so they are centred on the label's origin (screen
    // pixels at scale 1, y down).
    const float origin = label->root()->DesignToScreen({0, 0}).y;
    const Rect drawn = DrawnRect();
    EXPECT_NEAR(drawn.yMin, origin - 10, 1e-3);  // glyphs from origin - 10 ...
    EXPECT_NEAR(drawn.yMax, origin + 30, 1e-3);  // ... to origin + 10
    // Top alignment keeps the box: its top at the origin.
    label->verticalAlignment = VAlign::Top;
    EXPECT_NEAR(DrawnRect().yMin, origin, 1e-3);
    Media::SetTextRasterizer(&raster);
}

// The languages' names on one card: alone, "Bahasa Melayu" would be drawn a
// little smaller on one line while "Bahasa Indonesia" wraps; fitted by one
// rule both wrap and both keep their full size.
TEST_F(CaptionTest, CaptionsOfOneKindWrapAlikeAndShareOneSize) {
    auto* group = rootObject->AddComponent<TextFitGroup>();
    Label* other = world.CreateObject("other", rootObject)->AddComponent<Label>();
    other->font = label->font;
    other->fontSize = 40;
    for (Label* l : {label, other}) {
        l->maxWidth = 250;
        l->maxLines = 2;
    }
    label->text = "Bahasa Melayu";     // 260 wide: fits at 0.96
    other->text = "Bahasa Indonesia";  // 320 wide: wraps
    EXPECT_EQ(label->lineCount(), 1) << "alone, it shrinks";
    EXPECT_NEAR(label->LocalRect().width(), 250, 1e-3);
    group->Add(label);
    group->Add(other);
    EXPECT_TRUE(group->WrapsFirst());
    EXPECT_EQ(label->lineCount(), 2);
    EXPECT_EQ(other->lineCount(), 2);
    EXPECT_EQ(label->printedSize(), Vector2(120, 80));  // "Bahasa" / "Melayu", full size
    EXPECT_EQ(other->printedSize(), Vector2(180, 80));  // "Bahasa" / "Indonesia"
    EXPECT_NEAR(label->LocalRect().height(), other->LocalRect().height(), 1e-3);
    // A short name stays on one line at full size.
    label->text = "Deutsch";
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_EQ(label->LocalRect().width(), 140);
}

// One caption drawn smaller draws its neighbours as small: a row of switches
// reads as one size.
TEST_F(CaptionTest, TheSmallestCaptionSetsTheSizeOfTheGroup) {
    auto* group = rootObject->AddComponent<TextFitGroup>();
    Label* other = world.CreateObject("other", rootObject)->AddComponent<Label>();
    other->font = label->font;
    other->fontSize = 40;
    label->text = "Hoher Kontrast";  // 280 wide
    other->text = "Musik";           // 100 wide
    for (Label* l : {label, other}) l->maxWidth = 250;  // one line each
    group->Add(label);
    group->Add(other);
    EXPECT_FALSE(group->WrapsFirst()) << "one-line captions shrink";
    EXPECT_NEAR(group->SharedScale(), 250.0f / 280, 1e-4);
    EXPECT_NEAR(label->LocalRect().width(), 250, 1e-3);
    EXPECT_NEAR(other->LocalRect().width(), 100 * 250.0f / 280, 1e-3);
    EXPECT_NEAR(other->LocalRect().height(), 40 * 250.0f / 280, 1e-3);
    // Once the long one is gone, the other is drawn at its own size again.
    label->text = "Kontrast";
    EXPECT_NEAR(other->LocalRect().width(), 100, 1e-3);
}

// Words a translation joins with a no-break space stay on one line.
TEST(PhraseWrap, ANoBreakSpaceKeepsItsWordsTogether) {
    EXPECT_EQ(WrapParagraph("Hiệu ứng âm thanh", 12 * 10, TenEach),
              (std::vector<std::string>{"Hiệu ứng âm", "thanh"}));
    EXPECT_EQ(WrapParagraph("Hiệu ứng âm\u00a0thanh", 12 * 10, TenEach),
              (std::vector<std::string>{"Hiệu ứng", "âm\u00a0thanh"}));
}

}  // namespace
