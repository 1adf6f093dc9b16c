/*
 * Checks when a label renders its text, how large it comes out and where it is drawn. The
 * fixture's raster logs what it is asked to render, and widths come out at half the font size per
 * character, so eight characters at size 40 are 160 wide. A frame renders a label only if
 * something that shapes its pixels has changed, while printedSize and LocalRect can be read
 * without a frame in between and answer in design units.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::UiTest;

namespace {

class LabelTest : public UiTest {
  protected:
    Label* label = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        label = world.CreateObject("caption", rootObject)->AddComponent<Label>();
        label->font = {"noto", 0, ""};
        label->fontSize = 40;
        label->text = "Level 12";
    }
};

TEST_F(LabelTest, RendersAgainOnlyWhenTextFontOrSizeChange) {
    Frame();
    const int first = raster.renderCalls;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(label->printedSize(), Vector2(8 * 20, 40));

    // Drawing, moving, recolouring and fading need no new texture.
    label->color = Palette::kInk;
    label->SetAlpha(0.3f);
    label->transform().localPosition = {100, 200, 0};
    Frame();
    Frame();
    label->text = "Level 12";  // the same text again
    Frame();
    // Both counts must stay at one: the calls that reached the rasteriser and the label's own.
    EXPECT_EQ(raster.renderCalls, first);
    EXPECT_EQ(label->renderCount(), 1);

    struct Change {
        const char* what;
        std::function<void(Label&)> apply;
    };
    // The changes pile up on one label, so each case differs from the texture the previous case
    // left in a single property.
    const std::vector<Change> changes = {
        {"text", [](Label& l) { l.text = "Level 13"; }},
        {"font",
         [](Label& l) {
             l.font = {"noto-bold", 0, ""};
         }},
        {"size", [](Label& l) { l.fontSize = 52; }},
        {"face index", [](Label& l) { l.font.faceIndex = 2; }},
    };
    int expected = 1;
    for (const Change& c : changes) {
        c.apply(*label);
        Frame();
        // The second frame shows that a change costs one render, not one per frame.
        Frame();
        ++expected;
        EXPECT_EQ(label->renderCount(), expected) << c.what;
    }
    // The texture object is kept and its pixels replaced.
    EXPECT_GT(label->texture()->version(), 1u);
}

TEST_F(LabelTest, WaitsForARasteriser) {
    // Without a rasteriser the label draws nothing, yet it must not count its text as rendered, or
    // it would stay blank once one is set.
    Media::SetTextRasterizer(nullptr);
    Frame();
    EXPECT_TRUE(UiCommands().empty());
    Media::SetTextRasterizer(&raster);
    Frame();
    EXPECT_EQ(UiCommands().size(), 1u);
    EXPECT_EQ(label->renderCount(), 1);
}

TEST_F(LabelTest, TheScreenScaleChangesThePixelSize) {
    Frame();
    // Half the 1080 x 1920 design size, so 40 units now cover 20 pixels and the old texture no
    // longer fits.
    world.screen = {540, 960};
    Frame();
    EXPECT_EQ(label->renderCount(), 2);
    EXPECT_EQ(label->texture()->height(), 20);
    // Design size stays the same.
    EXPECT_NEAR(label->printedSize().x, 160, 1e-3);
}

TEST_F(LabelTest, AlignmentPlacesTheTextAroundTheOrigin) {
    struct Case {
        HAlign h;
        VAlign v;
        Rect expected;
    };
    // The text is 160 x 40 and y points up: Top hangs it below the origin, from -40 to 0, and
    // Bottom stands it above, from 0 to 40.
    const std::vector<Case> cases = {
        {HAlign::Left, VAlign::Top, {0, -40, 160, 0}},
        {HAlign::Centre, VAlign::Middle, {-80, -20, 80, 20}},
        {HAlign::Right, VAlign::Bottom, {-160, 0, 0, 40}},
    };
    for (const Case& c : cases) {
        label->alignment = c.h;
        label->verticalAlignment = c.v;
        EXPECT_EQ(label->LocalRect(), c.expected);
    }
    label->maxWidth = 80;  // shrinks to fit, keeping its shape
    label->alignment = HAlign::Centre;
    label->verticalAlignment = VAlign::Middle;
    // 80 / 160 scales by a half, so the height drops from 40 to 20 as well.
    EXPECT_EQ(label->LocalRect(), (Rect{-40, -10, 40, 10}));
}

TEST_F(LabelTest, WrapsWordsByMeasuringThem) {
    label->text = "Drag the seperated part to the right position";
    label->wrapWidth = 300;  // 15 characters of 20
    label->alignment = HAlign::Left;
    Frame();
    // "Drag the" (8) + " seperated" would be 18 > 15; lines: "Drag the",
    // "seperated part", "to the right", "position".
    const std::vector<std::string> lines(raster.rendered.end() - 4, raster.rendered.end());
    // Each line is a separate render, so the last four entries are the four lines. The space at
    // each break is dropped.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Drag the", "seperated part", "to the right", "position"}));
    EXPECT_NEAR(label->printedSize().y, 4 * 40, 1e-3);
    // Left-aligned, the block is as wide as its longest line, "seperated part", not the 300 it may
    // fill.
    EXPECT_NEAR(label->printedSize().x, 14 * 20, 1e-3);
    // A wrapped centred block is as wide as the wrap width.
    label->alignment = HAlign::Centre;
    label->text = "Drag the seperated part";
    EXPECT_NEAR(label->printedSize().x, 300, 1e-3);
}

TEST_F(LabelTest, TextWithoutSpacesBreaksBetweenCharacters) {
    label->text = "分離した部分を正しい位置にドラッグ";  // 17 characters
    label->wrapWidth = 200;                              // 10 characters
    // Ten characters go on the first line and seven on the second. Breaking at spaces alone would
    // leave one line, 40 high.
    EXPECT_NEAR(label->printedSize().y, 2 * 40, 1e-3);
}

TEST_F(LabelTest, CodePointsTheFontLacksGoToAFallbackFace) {
    label->font = {"latin", 0, ""};
    label->fallbackFonts = {{"cjk", 0, ""}};
    label->text = "Level 3 レベル";
    raster.rendered.clear();
    Frame();
    // One run per face. The space before the kana stays with the first run, so the runs hold 8 and
    // 3 characters, and their widths add up to 11 x 20 = 220.
    EXPECT_EQ(raster.rendered, (std::vector<std::string>{"Level 3 ", "レベル"}));
    EXPECT_NEAR(label->printedSize().x, 11 * 20, 1e-3);
    // Text the main face renders is one run.
    label->text = "Nível 3";
    raster.rendered.clear();
    Frame();
    // The accented letter is outside ASCII but not missing from the main face, so it must not
    // split the run.
    EXPECT_EQ(raster.rendered, (std::vector<std::string>{"Nível 3"}));
}

TEST_F(LabelTest, ACopyRendersItsOwnTexture) {
    Frame();
    GameObject* copy = world.Instantiate(label->gameObject(), rootObject);
    auto* other = copy->GetComponent<Label>();
    other->text = "Level 99";
    Frame();
    // The copy was made after a render, when there was already a texture to share. Since pixels
    // are replaced in place, a shared texture would show "Level 99" in both labels.
    ASSERT_NE(other->texture(), label->texture());
    EXPECT_EQ(label->texture()->width(), 160);
    EXPECT_EQ(other->text, "Level 99");
}

TEST_F(LabelTest, DrawsTintedWithItsColourAndEffect) {
    label->color = {0.5f, 0.25f, 1, 0.8f};
    label->effectColor = {0, 0, 0, 0.5f};
    Frame();
    const auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 2u);  // effect, then text
    EXPECT_EQ(cmds[1]->texture, label->texture());
    EXPECT_FLOAT_EQ(cmds[1]->vertices[0].color.g, 0.25f);
    // The effect fades with the text: its own alpha 0.5 times the label's 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(cmds[0]->vertices[0].color.a, 0.4f);
    EXPECT_NEAR(cmds[0]->vertices[0].y - cmds[1]->vertices[0].y, 3, 1e-3);
}

}  // namespace
