/*
 * Checks the theme's images by reading single pixels, the icons by their code points, and the
 * UTF-8 helpers by a round trip. These tests need no world. The last one builds widgets under the
 * fixture's UI root and hit-tests them straight away, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/theme.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::UiTest;

namespace {

TEST(Theme, CardsAreRoundedAndShadowsSoft) {
    const Theme& t = Theme::Get();
    const Image& card = t.card.texture->image();
    EXPECT_FLOAT_EQ(card.GetPixel(0, 0).a, 0.0f);  // cut-off corner
    EXPECT_FLOAT_EQ(card.GetPixel(48, 48).a, 1.0f);
    EXPECT_FLOAT_EQ(card.GetPixel(48, 1).a, 1.0f);               // straight edges reach the border
    EXPECT_LT(card.GetPixel(48, 2).r, card.GetPixel(48, 48).r);  // the darker cut edge
    // The borders cover the rounded corners.
    EXPECT_GE(t.cardBorder.left, 30);
    // Sampled up the column x = 64: nearly opaque at y = 64, nearly clear at y = 2, and y = 24
    // must be stronger than y = 8.
    const Image& shadow = t.shadow.texture->image();
    EXPECT_GT(shadow.GetPixel(64, 64).a, 0.9f);
    EXPECT_LT(shadow.GetPixel(64, 2).a, 0.05f);
    EXPECT_GT(shadow.GetPixel(64, 24).a, shadow.GetPixel(64, 8).a);  // fades outwards
    const Image& disc = t.disc.texture->image();
    EXPECT_FLOAT_EQ(disc.GetPixel(4, 4).a, 0.0f);
    EXPECT_FLOAT_EQ(disc.GetPixel(64, 64).a, 1.0f);
}

TEST(Icons, UseFontAwesomeCodePoints) {
    EXPECT_EQ(IconCodePoint(Icon::Lock), 0xF023u);
    EXPECT_EQ(IconCodePoint(Icon::VolumeUp), 0xF028u);
    // The settings' switches: a half-filled circle for High contrast, a speed
    // dial for Reduce motion.
    EXPECT_EQ(IconCodePoint(Icon::Contrast), 0xF042u);
    EXPECT_EQ(IconCodePoint(Icon::Tachometer), 0xF0E4u);
    EXPECT_EQ(IconCodePoint(Icon::Ban), 0xF05Eu);  // laid over the video mark: none now
    // The three bytes decode to U+F04B: 0xF << 12, 0x01 << 6 and 0x0B.
    EXPECT_EQ(IconText(Icon::Play), "\xEF\x81\x8B");
    EXPECT_EQ(IconFont(), CataloguedFace(FontRole::Icons));
}

TEST(Utf8, RoundTrips) {
    // One to four bytes a character; the last lies above U+FFFF, so a 16-bit unit could not hold
    // it.
    const std::string text = "Aé–レ𝄞";
    const std::vector<char32_t> cps = DecodeUtf8(text);
    EXPECT_EQ(cps, (std::vector<char32_t>{'A', 0xE9, 0x2013, 0x30EC, 0x1D11E}));
    std::string back;
    for (char32_t c : cps) back += EncodeUtf8(c);
    EXPECT_EQ(back, text);
}

TEST_F(UiTest, BuildersMakeInteractiveThemedWidgets) {
    Button* b = MakeButton(world, rootObject, "next", {400, 140});
    auto* face = b->gameObject().GetComponent<SpriteWidget>();
    EXPECT_EQ(face->sprite, Theme::Get().card);
    EXPECT_TRUE(face->shadow.sprite);
    Label* icon = MakeIcon(world, &b->gameObject(), "icon", Icon::Refresh, 60);
    EXPECT_EQ(icon->font, IconFont());
    Label* caption = MakeLabel(world, rootObject, "caption", "Tiếp", 48);
    EXPECT_EQ(caption->font, Theme::Get().regular);
    // The theme's list must not be empty, or the unsigned subtraction wraps round.
    EXPECT_EQ(caption->fallbackFonts.size(), Theme::Get().fallbacks.size() - 1);
    // x = 150 is within the button's half width of 200.
    EXPECT_NE(HitTest(*root, {150, 0}), nullptr);
    auto* panel = MakePanel(world, rootObject, "dialog", {600, 600}, Palette::kCard, {0, 800});
    // The button reaches only y = 70, so it cannot answer here.
    EXPECT_EQ(HitTest(*root, {0, 800}), panel);  // panels shield what lies behind them
}

}  // namespace
