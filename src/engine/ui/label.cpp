/*
 * Lays text out in lines, renders them into one texture and draws that as a tinted quad, shrunk
 * where it is too wide. Size queries and drawing both go through EnsureRendered, which compares a
 * key of the inputs with the last one and renders only on a difference. Rendering works in screen
 * pixels; the results are divided by the scale and kept in design units, from which LocalRect and
 * DrawScale place the quad.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/quad_batch.h"
#include "engine/ui/text_fit_group.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {
namespace {

// Returns at least one entry, and empty lines count: "a\n" gives "a" and "", an empty text gives
// one "".
std::vector<std::string> SplitParagraphs(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// How many pixels the middle of the opaque rows lies above the image's middle.
float InkRise(const Image& image) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &image.rgba[static_cast<size_t>(y) * image.width * 4];
        bool ink = false;
        // Alpha of 40 or less out of 255 is not ink, so a faint edge does not move the measured
        // middle.
        for (int x = 0; x < image.width && !ink; ++x) ink = row[x * 4 + 3] > 40;
        if (!ink) continue;
        if (top < 0) top = y;
        bottom = y + 1;
    }
    if (top < 0) return 0;
    // For an image 60 high with ink in rows 10 to 39, bottom is 40 and the result (60 - 10 - 40) /
    // 2 = 5: the ink's middle is at 25, the image's at 30.
    return (image.height - top - bottom) / 2.0f;
}

}  // namespace

// The render cache is left out, so the copy starts unrendered. Sharing texture_ would let one
// label's SetImage change the other's picture. A new public field has to be added to this list by
// hand.
Label::Label(const Label& o)
    : Widget(o),
      text(o.text),
      font(o.font),
      fallbackFonts(o.fallbackFonts),
      fontSize(o.fontSize),
      alignment(o.alignment),
      verticalAlignment(o.verticalAlignment),
      wrapWidth(o.wrapWidth),
      maxWidth(o.maxWidth),
      landscapeWrapWidth(o.landscapeWrapWidth),
      maxLines(o.maxLines),
      lineSpacing(o.lineSpacing),
      effectColor(o.effectColor),
      effectOffset(o.effectOffset),
      fitGroup(o.fitGroup) {}

// Acts only when the shape really changes: a second call with wide set would otherwise save the
// landscape width as the portrait one. A wrapWidth assigned while wide is dropped on the return to
// portrait.
void Label::ShapeChanged(bool wide) {
    if (landscapeWrapWidth <= 0 || wide == wide_) return;
    wide_ = wide;
    if (wide) portraitWrapWidth_ = wrapWidth;
    wrapWidth = wide ? landscapeWrapWidth : portraitWrapWidth_;
}

float Label::RenderScale(const WidgetDrawContext* ctx) const {
    if (ctx && ctx->root) return ctx->root->scale() * ctx->root->FrameScaleOf(gameObject());
    const UIRoot* r = root();
    return r ? r->scale() * r->FrameScaleOf(gameObject()) : 1.0f;
}

void Label::EnsureRendered(float scale) const {
    // Sizes enter the key as whole pixels, so a scale change that rounds to the same pixels keeps
    // the texture: size 48 at scale 0.5 is 24. The lower bound of 1 stops a tiny width from
    // rounding to 0, which means no wrapping.
    Key key{text,
            font,
            fallbackFonts,
            std::max(1, static_cast<int>(std::lround(fontSize * scale))),
            wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth * scale))) : 0,
            wrapWidth <= 0 && maxWidth > 0 && maxLines > 1
                ? std::max(1, static_cast<int>(std::lround(maxWidth * scale)))
                : 0,
            maxLines,
            lineSpacing,
            fitGroup && fitGroup->WrapsFirst()};
    if (rendered_ && key == key_) return;
    key_ = key;
    rendered_ = true;
    renderedScale_ = scale;
    // Cleared before the early return below, so empty text measures zero by zero with no lines.
    printed_ = {0, 0};
    lines_ = 0;
    TextRasterizer* raster = Media::Text();
    if (!raster) rendered_ = false;  // try again once a rasteriser is installed
    if (!raster || text.empty()) {
        // The texture object stays and only its image is emptied, which makes DrawWidget return
        // early.
        if (texture_) texture_->SetImage(Image{});
        return;
    }
    ++renderCount_;
    std::vector<FontFace> faces{font};
    faces.insert(faces.end(), fallbackFonts.begin(), fallbackFonts.end());
    auto render = [&](const std::string& line) {
        return RenderLine(*raster, faces, key.pixelSize, line);
    };

    // Measuring renders the candidate line, so widths include glyphs taken from fallback fonts, at
    // the price of a rasteriser call each time.
    auto measure = [&](const std::string& s) { return render(s).width; };
    const std::vector<std::string> paragraphs = SplitParagraphs(text);
    int wrapPixels = key.wrapPixels;
    bool keepPhrases = false;  // a caption never breaks inside a word: it shrinks instead
    const float leastShrink = key.wrapFirst ? 1.0f : Label::kLeastShrinkOfOneLine;
    // With 400 pixels allowed and a factor of 0.85, a line of 460 counts as 391 and stays whole,
    // while one of 480 counts as 408 and wraps. With wrapFirst the factor is 1, so anything over
    // 400 wraps.
    if (key.fitPixels > 0 && paragraphs.size() == 1 &&
        measure(text) * leastShrink > key.fitPixels) {
        // Two lines read better than one shrunk to 60 % (a line a little too
        // wide is only drawn a little smaller): wrap at the width allowed,
        // widening the lines until they are few enough.
        const int step = std::max(1, key.fitPixels / 10);
        // Tries 400, 440, 480 and so on for an allowed 400. The stop at four times the width ends
        // the search even if the lines are still too many; DrawScale then shrinks whatever is too
        // wide.
        for (int w = key.fitPixels;; w += step) {
            if (static_cast<int>(WrapParagraph(text, w, measure, true).size()) <= key.maxLines ||
                w >= 4 * key.fitPixels) {
                wrapPixels = w;
                keepPhrases = true;
                break;
            }
        }
    }
    std::vector<std::string> lines;
    for (const std::string& para : paragraphs) {
        if (wrapPixels <= 0) {
            lines.push_back(para);
            continue;
        }
        for (auto& l : WrapParagraph(para, wrapPixels, measure, keepPhrases))
            lines.push_back(std::move(l));
    }
    lines_ = static_cast<int>(lines.size());
    std::vector<Image> images;
    int width = 0, lineHeight = 0;
    for (const std::string& l : lines) {
        images.push_back(render(l));
        width = std::max(width, images.back().width);
        lineHeight = std::max(lineHeight, images.back().height);
    }
    // If no line has any height, 1.3 times the pixel size stands in, so blank lines still take up
    // room.
    if (lineHeight <= 0) lineHeight = static_cast<int>(std::lround(key.pixelSize * 1.3f));
    const int advance = std::max(1, static_cast<int>(std::lround(lineHeight * lineSpacing)));
    const int height = lineHeight + advance * static_cast<int>(images.size() - 1);
    // Tests key.wrapPixels, not the local wrapPixels: a block with its own wrapWidth fills that
    // width, while lines wrapped to suit maxWidth stay as narrow as their longest line.
    if (key.wrapPixels > 0 && alignment != HAlign::Left) width = std::max(width, key.wrapPixels);
    Image composed;
    if (images.size() == 1 && (key.wrapPixels <= 0 || alignment == HAlign::Left)) {
        composed = std::move(images[0]);
    } else if (width > 0) {
        composed = Image(width, height);
        for (size_t i = 0; i < images.size(); ++i) {
            const Image& img = images[i];
            const int x = alignment == HAlign::Left    ? 0
                          : alignment == HAlign::Right ? width - img.width
                                                       : (width - img.width) / 2;
            Blit(img, composed, x, static_cast<int>(i) * advance);
        }
    }
    printed_ = {composed.width / scale, composed.height / scale};
    inkRise_ = InkRise(composed) / scale;
    if (texture_)
        texture_->SetImage(std::move(composed));
    else
        texture_ = MakeTexture(std::move(composed));
}

Vector2 Label::printedSize() const {
    EnsureRendered(RenderScale(nullptr));
    return printed_;
}

// Leaves the label's cached texture and sizes alone. The line is neither wrapped nor shrunk, and
// without a rasteriser the width is 0.
float Label::PrintedWidthOf(const std::string& line) const {
    TextRasterizer* raster = Media::Text();
    if (!raster || line.empty()) return 0;
    const float scale = RenderScale(nullptr);
    std::vector<FontFace> faces{font};
    faces.insert(faces.end(), fallbackFonts.begin(), fallbackFonts.end());
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    return RenderLine(*raster, faces, pixels, line).width / scale;
}

int Label::lineCount() const {
    EnsureRendered(RenderScale(nullptr));
    return lines_;
}

float Label::OwnDrawScale() const {
    EnsureRendered(RenderScale(nullptr));
    return (maxWidth > 0 && printed_.x > maxWidth) ? maxWidth / printed_.x : 1.0f;
}

// Reads printed_ as it stands, so callers run EnsureRendered first. A group can only lower the
// scale: 400 printed units with a maxWidth of 300 give 0.75, or less if the group shares less.
float Label::DrawScale() const {
    const float own = (maxWidth > 0 && printed_.x > maxWidth) ? maxWidth / printed_.x : 1.0f;
    return fitGroup ? std::min(own, fitGroup->SharedScale()) : own;
}

Rect Label::LocalRect() const {
    EnsureRendered(RenderScale(nullptr));
    const float k = DrawScale();
    const float w = printed_.x * k, h = printed_.y * k;
    const float x0 = alignment == HAlign::Left ? 0 : alignment == HAlign::Right ? -w : -w * 0.5f;
    // Y points up here: Top hangs the text below the origin, from -h to 0, and Bottom stands it on
    // the origin.
    const float y0 = verticalAlignment == VAlign::Bottom ? 0
                     : verticalAlignment == VAlign::Top  ? -h
                                                         : -h * 0.5f;
    return {x0, y0, x0 + w, y0 + h};
}

void Label::DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const {
    EnsureRendered(RenderScale(&ctx));
    if (!texture_ || texture_->image().empty()) return;
    Rect r = LocalRect();
    // Only the drawn quad moves; LocalRect still reports the line box. The rise was measured at
    // full size, so it shrinks with the text.
    if (verticalAlignment == VAlign::Middle) r = r.Offset({0, -inkRise_ * DrawScale()});
    if (effectColor.a > 0) {
        QuadBatch shadow(ctx, texture_);
        Color c = effectColor;
        // The effect fades along with the label: an effect alpha of 0.5 on a label at 0.5 draws at
        // 0.25.
        c.a *= color.a;
        shadow.AddQuad(r.Offset(effectOffset), {}, c);
        shadow.Submit(out);
    }
    QuadBatch batch(ctx, texture_);
    batch.AddQuad(r, {}, color);
    batch.Submit(out);
}

}  // namespace engine::ui
