/*
 * Prepares label text in two independent ways: RenderLine turns one line into a picture, and
 * WrapParagraph cuts a paragraph into lines. Both work on decoded code points, because face choice
 * and break rules apply to characters, and encode back to UTF-8 before calling the rasterizer or
 * the measuring callback. RenderLine splits its line into runs by font face, renders them and
 * blits them side by side. WrapParagraph tokenizes into phrases, splits the ones that are too
 * wide, then fills lines greedily. No state is kept between calls.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <map>

namespace engine::ui {

// The lead byte's range tells how many bytes follow, and each of those adds six bits. For E3 81
// 82: 0xE3 & 0x0F = 3, then 3 << 6 | 1 = 0xC1, then 0xC1 << 6 | 2 = 0x3042. Each pass consumes at
// least one byte, so the loop ends on malformed input too.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = c;
        if (c >= 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0x80) {
            cp = 0xFFFD;  // a stray continuation byte
        }
        ++i;
        // The bound on i keeps the read inside the string when its last sequence is cut short.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// The inverse of DecodeUtf8, choosing the shortest form by range: 0x3042 is below 0x10000, so it
// becomes the three bytes E3 81 82.
std::string EncodeUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

bool BreaksAnywhere(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, kana
           (c >= 0x3400 && c <= 0x9FFF) ||  // ideographs
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::vector<TextRun> SplitRuns(TextRasterizer& raster, const std::vector<FontFace>& faces,
                               const std::string& line) {
    // With a single face there is nothing to choose from, so the line is one run even if that face
    // lacks some of its characters.
    if (faces.size() <= 1 || raster.CanRender(faces[0], line)) return {{0, line}};
    std::vector<TextRun> runs;
    for (char32_t cp : DecodeUtf8(line)) {
        const std::string piece = EncodeUtf8(cp);
        // A space takes the face of the run before it, so spaces between words do not cut a run in
        // two; a leading space starts with face 0.
        size_t face = runs.empty() ? 0 : runs.back().face;
        if (cp != ' ') {
            // The order of the list is the priority. A character that no face can render stays
            // with face 0.
            face = 0;
            for (size_t f = 0; f < faces.size(); ++f)
                if (raster.CanRender(faces[f], piece)) {
                    face = f;
                    break;
                }
        }
        if (runs.empty() || runs.back().face != face)
            runs.push_back({face, piece});
        else
            runs.back().text += piece;
    }
    return runs;
}

// Clips pixel by pixel, so the source may hang over any edge of the destination.
void Blit(const Image& src, Image& dst, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = &src.rgba[(static_cast<size_t>(y) * src.width + x) * 4];
            std::uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
            // The whole pixel is replaced, not blended: alpha 200 over 120 takes all four
            // channels, alpha 50 over 120 changes nothing. On a tie the source wins.
            if (s[3] >= d[3]) std::copy(s, s + 4, d);
        }
    }
}

Image RenderLine(TextRasterizer& raster, const std::vector<FontFace>& faces, int pixelSize,
                 const std::string& line) {
    if (line.empty() || faces.empty()) return {};
    const std::vector<TextRun> runs = SplitRuns(raster, faces, line);
    // A line in one face needs no composing, so the rasterizer's picture is returned as it is.
    if (runs.size() == 1) return raster.RenderLine(faces[runs[0].face], pixelSize, runs[0].text);
    std::vector<Image> parts;
    int width = 0, height = 0;
    for (const TextRun& r : runs) {
        parts.push_back(raster.RenderLine(faces[r.face], pixelSize, r.text));
        width += parts.back().width;
        height = std::max(height, parts.back().height);
    }
    if (width <= 0 || height <= 0) return {};
    Image out(width, height);
    int x = 0;
    for (const Image& p : parts) {
        if (p.empty()) continue;
        Blit(p, out, x, (height - p.height) / 2);
        x += p.width;
    }
    return out;
}

namespace {

// Script classes for phrase-level breaks; None covers the rest, such as Latin letters and Hangul.
enum class CjkClass { None, Ideograph, Hiragana, Katakana, Punctuation };

// The order of the tests matters: 0x3005 also lies in the punctuation range below, so it has to be
// caught here first. Full-width letters and digits count as Punctuation, which permits a break
// beside them at phrase level.
CjkClass ClassOf(char32_t c) {
    if (c == 0x3005 || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF))
        return CjkClass::Ideograph;  // 々 repeats the ideograph before it
    if (c >= 0x3040 && c <= 0x309F) return CjkClass::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return CjkClass::Katakana;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF65)) return CjkClass::Punctuation;
    return CjkClass::None;
}

// Characters that may not start a line: closing marks, small kana, the
// length mark and iteration marks.
bool NeverStartsALine(char32_t c) {
    // A UTF-32 literal has one code point per element, so find compares whole characters, not
    // bytes.
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！）」』】〕〉》｝〙〗〟ー々ゝゞヽヾ゛゜"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"！？），．：；";
    return kClosing.find(c) != std::u32string_view::npos ||
           (c >= 0x31F0 && c <= 0x31FF);  // small katakana extensions
}

// Opening brackets and quotes, which have to stay on the line of the text they open.
bool NeverEndsALine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《｛〘〖〝（［";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Hiragana that end a phrase when they close a run of one: particles.
bool IsParticle(char32_t c) {
    static constexpr std::u32string_view kParticles = U"をがでにはへともての";
    return kParticles.find(c) != std::u32string_view::npos;
}

// Whether a line may break between text[i - 1] and text[i] (no space between).
// `phraseLevel` keeps Japanese phrases whole: a word of katakana, an ideograph
// compound with the kana that follow it; breaks fall after a particle or a
// longer run of kana, and between other scripts. Without it, only the rules
// on which characters may end or start a line apply.
bool MayBreakBefore(const std::vector<char32_t>& text, size_t i, bool phraseLevel) {
    // Needs i >= 1, which Tokenize checks before calling.
    const char32_t a = text[i - 1], b = text[i];
    if (!BreaksAnywhere(a) && !BreaksAnywhere(b)) return false;  // one word of a spaced script
    // Tested before the phrase rules, so these two bans hold at both levels.
    if (NeverStartsALine(b) || NeverEndsALine(a)) return false;
    if (!phraseLevel) return true;
    const CjkClass ca = ClassOf(a), cb = ClassOf(b);
    if (ca == CjkClass::Punctuation || cb == CjkClass::Punctuation) return true;
    if (ca == CjkClass::None || cb == CjkClass::None) return true;
    // From here on a break is possible only in front of an ideograph or katakana.
    if (cb == CjkClass::Hiragana) return false;  // kana written after what they follow
    if (ca == cb) return false;                  // one compound, one katakana word
    if (ca == CjkClass::Hiragana) {
        // Counts the hiragana ending at i - 1. In 食べ物 the run before 物 is one kana and no
        // particle, so the word stays whole; in 食べた物 the run is two long and a break is allowed;
        // in 私は学校 the particle は allows one by itself.
        size_t run = 0;
        for (size_t k = i; k > 0 && ClassOf(text[k - 1]) == CjkClass::Hiragana; --k) ++run;
        return run >= 2 || IsParticle(a);
    }
    return true;  // between ideographs and katakana
}

// A piece that stays on one line. The space is a flag and not part of the text, so it can be
// dropped where a line wraps.
struct Token {
    std::vector<char32_t> text;
    bool spaceBefore = false;
};

// Spaces end a token but never enter one: repeated spaces count as one, and leading or trailing
// ones vanish. "ab  cd" gives "ab" and "cd", the second with spaceBefore set.
std::vector<Token> Tokenize(const std::vector<char32_t>& text, bool phraseLevel) {
    std::vector<Token> tokens;
    bool pendingSpace = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        if (cp == ' ') {
            pendingSpace = true;
            continue;
        }
        const bool startNew = tokens.empty() || pendingSpace ||
                              (i > 0 && text[i - 1] != ' ' && MayBreakBefore(text, i, phraseLevel));
        if (startNew)
            tokens.push_back({{cp}, pendingSpace && !tokens.empty()});
        else
            tokens.back().text.push_back(cp);
        pendingSpace = false;
    }
    return tokens;
}

std::string Encode(const std::vector<char32_t>& text) {
    std::string out;
    for (char32_t c : text) out += EncodeUtf8(c);
    return out;
}

}  // namespace

// A line's width is taken as the sum of its tokens' widths and gaps; the joined line is not
// measured again.
std::vector<std::string> WrapParagraph(const std::string& paragraph, int maxWidth,
                                       const std::function<int(const std::string&)>& measure,
                                       bool keepPhrases) {
    std::map<std::string, int> widths;
    auto width = [&](const std::string& s) {
        auto it = widths.find(s);
        if (it != widths.end()) return it->second;
        return widths[s] = measure(s);
    };
    // Phrases first; one wider than the line falls back to the breaks
    // between its characters.
    std::vector<Token> tokens;
    for (Token& phrase : Tokenize(DecodeUtf8(paragraph), true)) {
        std::vector<Token> pieces;
        if (!keepPhrases && phrase.text.size() > 1 && width(Encode(phrase.text)) > maxWidth)
            pieces = Tokenize(phrase.text, false);
        // A phrase that fits, or has no place to break, such as a long Latin word, stays whole and
        // may end up wider than maxWidth.
        if (pieces.size() <= 1) {
            tokens.push_back(std::move(phrase));
            continue;
        }
        // Only the first piece inherits the space before the phrase; the others continue it
        // without a gap.
        pieces.front().spaceBefore = phrase.spaceBefore;
        for (Token& p : pieces) tokens.push_back(std::move(p));
    }
    // An empty paragraph, or one of spaces alone, still yields one empty line.
    if (tokens.empty()) return {std::string()};

    // A space's width, from two measurements that contain the same letters.
    const int space = std::max(0, width("x x") - width("xx"));

    std::vector<std::string> lines;
    std::string current;
    int currentWidth = 0;
    for (const Token& token : tokens) {
        const std::string t = Encode(token.text);
        const int w = width(t);
        const int gap = token.spaceBefore ? space : 0;
        // With maxWidth 100, a line of 60, a gap of 5 and a word of 40 make 105, so the word
        // starts a new line and its gap is dropped. The test for an empty line lets an oversized
        // token in without an empty line before it.
        if (!current.empty() && currentWidth + gap + w > maxWidth) {
            lines.push_back(current);
            current = t;
            currentWidth = w;
            continue;
        }
        if (!current.empty() && token.spaceBefore) current += ' ';
        current += t;
        // Equal sizes mean the token is alone on its line, so no gap was written and none is
        // counted.
        currentWidth += (current.size() == t.size() ? 0 : gap) + w;
    }
    lines.push_back(current);
    return lines;
}

}  // namespace engine::ui
