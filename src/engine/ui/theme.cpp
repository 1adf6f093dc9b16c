/*
 * Paints the theme's pictures in memory and builds widgets that use them. The pictures come from
 * signed distances to a rounded outline, turned into pixel coverage or a soft fade. They are near
 * white, apart from the black shadows, so that each widget's colour can tint them. The single
 * Theme makes them into textures when it is constructed; the builders then copy its sprites,
 * borders and shadows into new components, each on an object from MakeObject. Border sizes, insets
 * and scales here depend on the picture sizes, so they have to change together.
 */
#include "engine/ui/theme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

// Signed distance from a point to a rounded rectangle centred at the origin.
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    // Symmetry folds the point into one quadrant, and q is measured from the centre of the
    // corner's arc. The result is negative inside and zero on the outline: with half sizes 47 and
    // radius 30, the point (47, 0) has q = (30, -17) and distance 30 + 0 - 30 = 0, and the centre
    // gives -17 - 30 = -47.
    const float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A repeatable pseudo-random value from 0 to 1 for each pixel, so the grain is the same on every
// run. The arithmetic is unsigned because it relies on wrapping around.
float Hash(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// White paper with a faint grain and a slightly darker cut edge; the
// rounded outline is anti-aliased.
Image PaperCard(int size, float radius) {
    Image img(size, size);
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre. The outline is one pixel inside the picture, which
            // leaves room for its anti-aliased rim.
            const float d =
                RoundedBoxDistance(x + 0.5f - half, y + 0.5f - half, half - 1, half - 1, radius);
            // A ramp one pixel wide: distance -0.5 gives full coverage, 0 gives half and 0.5 gives
            // none.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const float grain = 0.975f + 0.025f * Hash(x, y);
            // Darkens the outer three pixels by a tenth; with the grain, brightness runs from
            // about 0.88 to 1.
            const float edge = d > -3.0f ? 0.9f : 1.0f;
            const float v = grain * edge;
            img.SetPixel(x, y, {v, v, v, coverage});
        }
    return img;
}

// Like PaperCard without the grain; at size 128 the circle's radius is 63.
Image Disc(int size) {
    Image img(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) - (r - 1);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const float edge = d > -3.0f ? 0.9f : 1.0f;
            img.SetPixel(x, y, {edge, edge, edge, coverage});
        }
    return img;
}

// A blurred rounded rectangle: full inside, fading over `blur` pixels.
Image SoftShadow(int size, float inset, float radius, float blur) {
    Image img(size, size);
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = RoundedBoxDistance(x + 0.5f - half, y + 0.5f - half, half - inset,
                                               half - inset, radius);
            // The fade is centred on the outline: with a blur of 40 it runs from 20 pixels inside
            // to 20 outside. The inset has to be at least half the blur, or the fade would be cut
            // off at the picture's edge.
            const float t = std::clamp(0.5f - d / blur, 0.0f, 1.0f);
            // Smoothstep eases both ends of the fade: t = 0.25 becomes about 0.16.
            img.SetPixel(x, y, {0, 0, 0, t * t * (3 - 2 * t)});
        }
    return img;
}

// Used both to paint the shadows and to work out their spread, so that shape and widget line up.
constexpr float kShadowInset = 24;

}  // namespace

// Each border has to contain the rounded corner, since only the middle may stretch. The card's
// corner ends 1 + 30 = 31 pixels in, within 36; the disc's 63 + 63 leaves 2 of 128 pixels to
// stretch. The round shadow's radius, 64 - 24 = 40, equals its half size, which makes it a circle.
Theme::Theme() {
    card = {MakeTexture(PaperCard(96, 30)), {96, 96}};
    cardBorder = {36, 36, 36, 36};
    disc = {MakeTexture(Disc(128)), {128, 128}};
    discBorder = {63, 63, 63, 63};
    shadow = {MakeTexture(SoftShadow(128, kShadowInset, 30, 40)), {128, 128}};
    shadowBorder = {60, 60, 60, 60};
    discShadow = {MakeTexture(SoftShadow(128, kShadowInset, 64 - kShadowInset, 40)), {128, 128}};
    discShadowBorder = {};  // drawn whole: a square rectangle keeps it round
}

// A function-local static is initialised once, even when several threads make the first call
// together.
const Theme& Theme::Get() {
    static const Theme theme;
    return theme;
}

DropShadow Theme::PanelShadow() const {
    // The shadow picture's shape sits kShadowInset pixels inside it, so it is
    // spread by that much to line up with the card, and a little more.
    return {shadow, shadowBorder, kShadowInset + 6, {0, -14}, {0.28f, 0.18f, 0.08f, 0.30f}};
}

// Tighter, nearer and darker than the panel's shadow; the negative y moves it down, since y points
// up.
DropShadow Theme::ButtonShadow() const {
    return {shadow, shadowBorder, kShadowInset + 2, {0, -8}, {0.28f, 0.18f, 0.08f, 0.35f}};
}

DropShadow Theme::DiscShadow(float diameter) const {
    // The shadow picture's circle is 80 of its 128 pixels across.
    const float k = diameter / 80.0f;
    // For a diameter of 160, k is 2 and the spread 48, so the picture covers 160 + 2 * 48 = 256
    // units and its 80-pixel circle becomes 160 wide.
    return {discShadow, discShadowBorder, kShadowInset * k, {0, -8}, {0.28f, 0.18f, 0.08f, 0.35f},
            k};
}

GameObject* MakeObject(World& world, GameObject* parent, std::string name, Vector3 position) {
    GameObject* o = world.CreateObject(std::move(name), parent);
    o->transform().localPosition = position;
    return o;
}

SpriteWidget* MakePanel(World& world, GameObject* parent, std::string name, Vector2 size,
                        Color color, Vector3 position) {
    const Theme& t = Theme::Get();
    auto* w = MakeObject(world, parent, std::move(name), position)->AddComponent<SpriteWidget>();
    w->sprite = t.card;
    w->border = t.cardBorder;
    w->size = size;
    w->color = color;
    w->shadow = t.PanelShadow();
    // A panel has no handler of its own, so without this HitTest would let presses through to what
    // lies below.
    w->blocksPointer = true;
    return w;
}

Button* MakeButton(World& world, GameObject* parent, std::string name, Vector2 size, Color color,
                   Vector3 position) {
    const Theme& t = Theme::Get();
    GameObject* o = MakeObject(world, parent, std::move(name), position);
    auto* w = o->AddComponent<SpriteWidget>();
    w->sprite = t.card;
    w->border = t.cardBorder;
    // Shrinks the corners to 36 * 0.8 = 28.8 design units.
    w->borderScale = 0.8f;
    w->size = size;
    w->color = color;
    w->shadow = t.ButtonShadow();
    // On the same object as the sprite, so the pressed look in ui_system.cpp scales and darkens
    // the sprite and all its children.
    return o->AddComponent<Button>();
}

Button* MakeRoundButton(World& world, GameObject* parent, std::string name, float diameter,
                        Color color, Vector3 position) {
    const Theme& t = Theme::Get();
    GameObject* o = MakeObject(world, parent, std::move(name), position);
    auto* w = o->AddComponent<SpriteWidget>();
    w->sprite = t.disc;
    w->border = t.discBorder;
    // Scales the borders with the picture: at diameter 64 they take 31.5 units a side, which fits
    // the circle exactly.
    w->borderScale = diameter / 128.0f;
    w->size = {diameter, diameter};
    w->color = color;
    w->shadow = t.DiscShadow(diameter);
    return o->AddComponent<Button>();
}

Label* MakeLabel(World& world, GameObject* parent, std::string name, std::string text, int fontSize,
                 Color color, FontFace font, Vector3 position) {
    auto* l = MakeObject(world, parent, std::move(name), position)->AddComponent<Label>();
    l->text = std::move(text);
    l->fontSize = fontSize;
    l->color = color;
    // Leaves out the label's own face, which would be tried twice. This has to run before font is
    // moved from below.
    for (const FontFace& f : Theme::Get().fallbacks)
        if (!(f == font)) l->fallbackFonts.push_back(f);
    l->font = std::move(font);
    return l;
}

Label* MakeIcon(World& world, GameObject* parent, std::string name, Icon icon, int fontSize,
                Color color, Vector3 position) {
    // An icon is text in the icon font, so it can be sized and coloured like a label.
    return MakeLabel(world, parent, std::move(name), IconText(icon), fontSize, color, IconFont(),
                     position);
}

Slider* MakeProgressBar(World& world, GameObject* parent, std::string name, Vector2 size,
                        Color fill, Vector3 position) {
    const Theme& t = Theme::Get();
    auto* s = MakeObject(world, parent, std::move(name), position)->AddComponent<Slider>();
    s->size = size;
    s->trackSprite = t.disc;
    s->trackBorder = t.discBorder;
    s->trackColor = Color::FromRGB(222, 196, 156, 0.9f);
    s->fillSprite = t.disc;
    s->fillBorder = t.discBorder;
    s->fillColor = fill;
    // Makes the caps half as wide as the bar is high: at height 40 the scale is 0.3125 and the
    // border 63 * 0.3125, about 19.7.
    s->borderScale = (size.y * 0.5f) / 64.0f;
    // 15% of the height, but at least 2: height 40 gives 6, height 10 gives 2.
    s->fillInset = std::max(2.0f, size.y * 0.15f);
    return s;
}

}  // namespace engine::ui
