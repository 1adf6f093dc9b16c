// The paper-craft look: soft paper colours, rounded cards with a faint grain
// and a thin cut edge, and soft drop shadows. The pictures are generated in
// code the first time the theme is asked for, and nine-sliced by widgets.
// The builders put together the usual widgets in that look.
#pragma once

#include <string>
#include <vector>

#include "engine/media.h"
#include "engine/texture.h"
#include "engine/ui/font_catalogue.h"
#include "engine/ui/icon.h"
#include "engine/ui/quad_batch.h"
#include "engine/ui/sprite_widget.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class Button;
class Label;
class Slider;

namespace Palette {
inline constexpr Color kPaper = Color::FromRGB(246, 239, 224);    // page background
inline constexpr Color kCard = Color::FromRGB(255, 251, 242);     // panels
inline constexpr Color kKraft = Color::FromRGB(222, 196, 156);    // secondary panels
inline constexpr Color kInk = Color::FromRGB(82, 53, 31);         // text
inline constexpr Color kInkSoft = Color::FromRGB(140, 112, 88);   // secondary text
inline constexpr Color kCoral = Color::FromRGB(232, 118, 96);     // main buttons
inline constexpr Color kTeal = Color::FromRGB(92, 168, 160);      // positive buttons
inline constexpr Color kMustard = Color::FromRGB(240, 190, 84);   // highlights, badges
inline constexpr Color kSky = Color::FromRGB(130, 176, 214);      // neutral buttons
inline constexpr Color kSelected = Color::FromRGB(255, 252, 34);  // chosen item
inline constexpr Color kShade{0, 0, 0, 0.45f};                    // dimming behind dialogs
}  // namespace Palette

class Theme {
  public:
    static const Theme& Get();

    Sprite card;  // rounded rectangle, white paper; tint it
    Borders cardBorder;
    Sprite disc;  // a circle; nine-sliced it makes pills of any length
    Borders discBorder;
    Sprite shadow;  // soft rounded shadow
    Borders shadowBorder;
    Sprite discShadow;         // soft round shadow
    Borders discShadowBorder;  // none: stretched whole

    // From the font catalogue, under the font folder at the theme's first use.
    FontFace regular = CataloguedFace(FontRole::LatinRegular);
    FontFace bold = CataloguedFace(FontRole::LatinBold);
    FontFace devanagari = CataloguedFace(FontRole::Devanagari);
    FontFace japanese = CataloguedFace(FontRole::Japanese);
    FontFace korean = CataloguedFace(FontRole::Korean);
    FontFace icons = IconFont();
    // Faces tried, in order, for code points a label's own font lacks.
    std::vector<FontFace> fallbacks{regular, devanagari, japanese};

    // Shadows for cards lying on the page and for buttons standing on a card.
    DropShadow PanelShadow() const;
    DropShadow ButtonShadow() const;
    DropShadow DiscShadow(float diameter) const;

  private:
    Theme();
};

// Builders. Each creates an object under `parent` at `position` with the
// widget on it, and returns the widget.
GameObject* MakeObject(World& world, GameObject* parent, std::string name, Vector3 position = {});
SpriteWidget* MakePanel(World& world, GameObject* parent, std::string name, Vector2 size,
                        Color color = Palette::kCard, Vector3 position = {});
// A rounded button: a card-shaped SpriteWidget (the hit area) and a Button.
Button* MakeButton(World& world, GameObject* parent, std::string name, Vector2 size,
                   Color color = Palette::kCoral, Vector3 position = {});
// A round button.
Button* MakeRoundButton(World& world, GameObject* parent, std::string name, float diameter,
                        Color color = Palette::kCoral, Vector3 position = {});
// A label in `font`, falling back on the theme's other faces.
Label* MakeLabel(World& world, GameObject* parent, std::string name, std::string text, int fontSize,
                 Color color = Palette::kInk, FontFace font = Theme::Get().regular,
                 Vector3 position = {});
Label* MakeIcon(World& world, GameObject* parent, std::string name, Icon icon, int fontSize,
                Color color = Palette::kCard, Vector3 position = {});
Slider* MakeProgressBar(World& world, GameObject* parent, std::string name, Vector2 size,
                        Color fill = Palette::kTeal, Vector3 position = {});

}  // namespace engine::ui
