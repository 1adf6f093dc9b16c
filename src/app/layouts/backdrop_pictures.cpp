#include "app/layouts/backdrop_pictures.h"

#include <cmath>

#include "engine/ui/theme.h"

namespace crease {

namespace {
using engine::Color;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A soft vertical gradient with faint diagonal folds, small: it is drawn
// stretched (a larger picture trips the software renderer's stretching at
// some scales), so the folds are smooth waves without hard edges.
engine::Sprite Paint(Color top, Color bottom, float folds) {
    const int w = 108, h = 192;
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = Mix(top, bottom, static_cast<float>(y) / (h - 1));
            // Folds: bands that alternate light and shade along a diagonal.
            const float u = (static_cast<float>(x) + static_cast<float>(y) * 0.6f) / 48.0f;
            const float f = 1.0f + 0.5f * folds * std::sin(6.2831853f * u);
            img.SetPixel(x, y, {c.r * f, c.g * f, c.b * f, 1});
        }
    return {engine::MakeTexture(std::move(img)), {1080, 1920}};
}
}  // namespace

engine::Sprite SelectMapBackground() {
    static const engine::Sprite s =
        Paint(Color::FromRGB(246, 232, 206), Color::FromRGB(226, 200, 160), 0.05f);
    return s;
}

engine::Sprite IngameBackground() {
    // Plain page paper, the same colour wherever a tall or wide screen shows it.
    static const engine::Sprite s = {
        engine::MakeTexture(engine::Image(4, 4, engine::ui::Palette::kPaper)), {1080, 1920}};
    return s;
}

engine::Sprite LoadingBackground() {
    static const engine::Sprite s =
        Paint(Color::FromRGB(250, 238, 220), Color::FromRGB(238, 206, 168), 0.04f);
    return s;
}

}  // namespace crease
