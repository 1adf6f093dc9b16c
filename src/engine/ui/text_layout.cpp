#include "engine/ui/text_layout.h"

#include <algorithm>
#include <map>

namespace engine::ui {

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
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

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
    if (faces.size() <= 1 || raster.CanRender(faces[0], line)) return {{0, line}};
    std::vector<TextRun> runs;
    for (char32_t cp : DecodeUtf8(line)) {
        const std::string piece = EncodeUtf8(cp);
        size_t face = runs.empty() ? 0 : runs.back().face;
        if (cp != ' ') {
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

void Blit(const Image& src, Image& dst, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = &src.rgba[(static_cast<size_t>(y) * src.width + x) * 4];
            std::uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
            if (s[3] >= d[3]) std::copy(s, s + 4, d);
        }
    }
}

Image RenderLine(TextRasterizer& raster, const std::vector<FontFace>& faces, int pixelSize,
                 const std::string& line) {
    if (line.empty() || faces.empty()) return {};
    const std::vector<TextRun> runs = SplitRuns(raster, faces, line);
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

std::vector<std::string> WrapParagraph(const std::string& paragraph, int maxWidth,
                                       const std::function<int(const std::string&)>& measure) {
    struct Token {
        std::string text;
        bool spaceBefore = false;
    };
    std::vector<Token> tokens;
    bool pendingSpace = false;
    for (char32_t cp : DecodeUtf8(paragraph)) {
        if (cp == ' ') {
            pendingSpace = true;
            continue;
        }
        const bool alone = BreaksAnywhere(cp);
        const bool startNew = tokens.empty() || pendingSpace || alone ||
                              BreaksAnywhere(DecodeUtf8(tokens.back().text).back());
        if (startNew)
            tokens.push_back({EncodeUtf8(cp), pendingSpace && !tokens.empty()});
        else
            tokens.back().text += EncodeUtf8(cp);
        pendingSpace = false;
    }
    if (tokens.empty()) return {std::string()};

    std::map<std::string, int> widths;
    auto width = [&](const std::string& s) {
        auto it = widths.find(s);
        if (it != widths.end()) return it->second;
        return widths[s] = measure(s);
    };
    // A space's width, from two measurements that contain the same letters.
    const int space = std::max(0, width("x x") - width("xx"));

    std::vector<std::string> lines;
    std::string current;
    int currentWidth = 0;
    for (const Token& t : tokens) {
        const int w = width(t.text);
        const int gap = t.spaceBefore ? space : 0;
        if (!current.empty() && currentWidth + gap + w > maxWidth) {
            lines.push_back(current);
            current = t.text;
            currentWidth = w;
            continue;
        }
        if (!current.empty() && t.spaceBefore) current += ' ';
        current += t.text;
        currentWidth += (current.size() == t.text.size() ? 0 : gap) + w;
    }
    lines.push_back(current);
    return lines;
}

}  // namespace engine::ui
