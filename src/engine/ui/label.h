// A line or block of text, rendered once into a texture and tinted when drawn.
//
// The texture is rendered again only when the text, the font (or fallback
// fonts), the size, the wrap width or the line spacing change, or when the
// screen's scale changes the pixel size (text is rendered at the pixels it
// covers). Colour and alpha are applied when drawing, never re-rendered.
//
// The label's rectangle is the printed text, placed by the alignment: with
// Left the text starts at the object's origin, with Centre it is centred on
// it, with Right it ends there; Top/Middle/Bottom likewise vertically. Lines
// of a block align the same way. Middle centres the glyphs themselves, not the
// font's line box (a Devanagari face's box reaches far below its letters).
// The `size` and `pivot` fields are not used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media.h"
#include "engine/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class TextFitGroup;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

class Label : public Widget {
    CREASE_COMPONENT(Label, Widget, fitGroup)
  public:
    Label() = default;
    // A copy renders its own texture.
    Label(const Label& o);

    std::string text;  // UTF-8; '\n' starts a new line
    FontFace font;
    // Tried in order for code points the font cannot render.
    std::vector<FontFace> fallbackFonts;
    int fontSize = 48;  // design units
    HAlign alignment = HAlign::Centre;
    VAlign verticalAlignment = VAlign::Middle;
    float wrapWidth = 0;           // design units; 0: no wrapping
    float maxWidth = 0;            // wider text is drawn scaled down to fit; 0: no limit
    float landscapeWrapWidth = 0;  // replaces wrapWidth on a landscape screen when set
    // With maxWidth and no wrapWidth: a line too wide to fit at 85 % first
    // wraps to at most this many lines, and only then is drawn smaller.
    int maxLines = 1;
    // A line that fits when drawn at this share of its size stays one line.
    static constexpr float kLeastShrinkOfOneLine = 0.85f;
    float lineSpacing = 1.0f;
    // A copy of the text drawn first, moved by effectOffset (a soft shadow or
    // an embossed edge); invisible while its alpha is 0.
    Color effectColor{0, 0, 0, 0};
    Vector2 effectOffset{0, -3};
    // Labels of one kind on one panel fit by one rule (text_fit_group.h).
    Ref<TextFitGroup> fitGroup;

    // Printed size in design units (before maxWidth shrinking).
    Vector2 printedSize() const;
    // How many lines the text was laid out in.
    int lineCount() const;
    // The scale the label's own maxWidth draws it at (1: none), whatever its group does.
    float OwnDrawScale() const;
    // The printed width of one line of other text in this label's fonts and size.
    float PrintedWidthOf(const std::string& line) const;
    // How many times the texture has been rendered.
    int renderCount() const { return renderCount_; }
    const TexturePtr& texture() const { return texture_; }

    Rect LocalRect() const override;
    void DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const override;

    void ShapeChanged(bool wide) override;

  private:
    float portraitWrapWidth_ = 0;
    bool wide_ = false;
    struct Key {
        std::string text;
        FontFace font;
        std::vector<FontFace> fallbacks;
        int pixelSize = 0;
        int wrapPixels = 0;
        int fitPixels = 0;  // maxWidth, when it may wrap
        int maxLines = 1;
        float lineSpacing = 1;
        bool wrapFirst = false;  // the group wraps a line too wide rather than shrinking it
        bool operator==(const Key&) const = default;
    };
    float RenderScale(const WidgetDrawContext* ctx) const;
    void EnsureRendered(float renderScale) const;
    float DrawScale() const;

    mutable Key key_;
    mutable bool rendered_ = false;
    mutable TexturePtr texture_;
    mutable float renderedScale_ = 1.0f;
    mutable Vector2 printed_;
    mutable int lines_ = 0;
    // How far the middle of the printed glyphs lies above the middle of the
    // text's box, in design units: a middle-aligned label centres its glyphs.
    mutable float inkRise_ = 0;
    mutable int renderCount_ = 0;
};

}  // namespace engine::ui
