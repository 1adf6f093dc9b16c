// The level pictures as the game makes them from the staged PNGs, over the
// whole pack: the motif as sharp as librsvg draws it at its size on the
// sheet, all of it where the correct fold shows it, and decoy strips that are
// plain paper wherever the picture is plain paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "content/area_resample.h"
#include "content/finished_picture.h"
#include "content/level_library.h"
#include "content/level_pack.h"
#include "content/level_picture.h"
#include "content/motif_layout.h"
#include "content/staged_pictures.h"
#include "engine/media.h"
#include "support/shipped_pack.h"

using namespace crease::content;
using engine::Image;
using engine::Vector2;

namespace {

const LevelPack& Pack() { return ShippedPack(); }

std::string Pictures() {
    return std::string(CREASE_TEST_ASSETS) + "/pictures";
}

// librsvg's own drawing of the level's clip art, `size` the rsvg-convert
// arguments that give its size.
Image LibrsvgDrawing(const LevelEntry& e, const std::string& size) {
    const std::string command = std::string(CREASE_TEST_RSVG_CONVERT) + " " + size +
                                " --format png '" + CREASE_TEST_CLIPART_DIR + "/" + e.svg + "'";
    std::vector<std::uint8_t> png;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::uint8_t buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            png.insert(png.end(), buffer, buffer + n);
        pclose(pipe);
    }
    std::string error;
    auto image = engine::Media::Codec()->Decode(png, &error);
    EXPECT_TRUE(image) << command << ": " << error;
    return image ? *image : Image();
}

// Peak signal-to-noise ratio of two pictures' RGB inside a rectangle.
double Psnr(const Image& a, const Image& b, const MotifRect& r) {
    double squares = 0;
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(a.height, r.y + r.height); ++y)
        for (int x = std::max(0, r.x); x < std::min(a.width, r.x + r.width); ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
            for (int k = 0; k < 3; ++k) {
                const double d = a.rgba[i + k] - b.rgba[i + k];
                squares += d * d;
            }
            n += 3;
        }
    const double mse = squares / std::max(1, n);
    return mse <= 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Every level's finished picture as the game makes it, at the sheet's size on
// a 540-, 1080- and 1440-pixel-wide screen, against the same picture with
// the motif drawn by librsvg at its size and place (the whole motif box and
// its shadow compared).
TEST(LevelArt, EveryMotifIsWithin40DecibelsOfLibrsvgAtItsSizeOnTheSheet) {
    const SheetSize sheet = Pack().sheet;
    std::vector<double> all;
    for (const LevelEntry& e : Pack().levels) {
        if (e.svg.empty()) continue;
        // The drawing the motif's place is worked out from.
        const Image layout = LibrsvgDrawing(
            e, "--keep-aspect-ratio --width " + std::to_string(kLayoutBoxWidth) + " --height " +
                   std::to_string(kLayoutBoxHeight));
        ASSERT_FALSE(layout.empty());
        for (int screen : {540, 1080, 1440}) {
            const int w = PictureWidthForScreen(screen);
            std::string error;
            const auto game = ComposeFinishedPicture(e, sheet, Pictures(), w, &error);
            ASSERT_TRUE(game) << error;
            const MotifRect r = MotifRectOnPicture(e, sheet, layout, w);
            const Image motif = LibrsvgDrawing(e, "--width " + std::to_string(r.width) +
                                                      " --height " + std::to_string(r.height));
            ASSERT_EQ(motif.width, r.width);
            Image layer(w, game->height);  // transparent, the drawing copied in at its place
            for (int y = 0; y < motif.height; ++y)
                for (int x = 0; x < motif.width; ++x)
                    if (r.x + x >= 0 && r.x + x < w && r.y + y >= 0 && r.y + y < layer.height)
                        std::copy_n(&motif.rgba[(static_cast<size_t>(y) * motif.width + x) * 4], 4,
                                    &layer.rgba[(static_cast<size_t>(r.y + y) * w + r.x + x) * 4]);
            const Image reference = LayOnBackground(e, sheet, &layer, w);
            MotifRect compared = r;
            compared.width += w / 60, compared.height += w / 60;  // and the shadow
            const double psnr = Psnr(*game, reference, compared);
            EXPECT_GE(psnr, 40.0) << "level " << e.level << " (" << e.svg << ") at " << r.width
                                  << " x " << r.height << " on a " << w << " px sheet";
            all.push_back(psnr);
        }
    }
    std::sort(all.begin(), all.end());
    ASSERT_FALSE(all.empty());
    std::cout << "PSNR against librsvg: lowest " << all.front() << " dB, median "
              << all[all.size() / 2] << " dB, over " << all.size() << " pictures\n";
}

// Visits every pixel of a picture of the whole sheet with the point of the
// sheet at its centre (sheet units, y up).
template <class Visit>
void ForEachSheetPixel(const Image& picture, const SheetSize& sheet, Visit visit) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            visit(x, y,
                  Vector2{-sheet.W + (x + 0.5f) / picture.width * 2 * sheet.W,
                          sheet.H - (y + 0.5f) / picture.height * 2 * sheet.H});
}

// The largest difference of the colour channels of two same-sized pictures
// at one pixel, in 0-255 steps.
int ChannelDifference(const Image& a, const Image& b, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
    int diff = 0;
    for (int k = 0; k < 3; ++k) diff = std::max(diff, std::abs(a.rgba[i + k] - b.rgba[i + k]));
    return diff;
}

// Each pixel where the finished picture is not plain paper (the motif and its
// shadow) lies where the correct fold along answer line 1 shows the finished
// picture: on the printed sheet none of the motif is pushed off by the strip.
TEST(LevelArt, TheWholeMotifLiesWhereTheCorrectFoldShowsIt) {
    constexpr int w = 540;
    const SheetSize sheet = Pack().sheet;
    for (const LevelEntry& e : Pack().levels) {
        std::string error;
        const auto finished = ComposeFinishedPicture(e, sheet, Pictures(), w, &error);
        ASSERT_TRUE(finished) << error;
        const Image paper = LayOnBackground(e, sheet, nullptr, w);
        const AnswerGeometry a = e.Answer();
        int motifPixels = 0, lost = 0;
        ForEachSheetPixel(*finished, sheet, [&](int x, int y, Vector2 p) {
            if (ChannelDifference(*finished, paper, x, y) <= 2) return;
            ++motifPixels;
            lost += !FoldShows(sheet, a, p, 0);
        });
        EXPECT_GT(motifPixels, w * w / 20) << "level " << e.level << ": no motif";
        EXPECT_EQ(lost, 0) << "level " << e.level << ": " << lost << " of " << motifPixels
                           << " motif pixels fall off the sheet with the strip inserted";
    }
}

// Off the motif the strip shows the plain paper: composing a level's pictures
// from its paper alone gives a printed picture with no trace of the strip.
TEST(LevelArt, DecoyStripsArePlainPaperWhereverThePictureIsPlainPaper) {
    constexpr int w = 540;
    const SheetSize sheet = Pack().sheet;
    for (const LevelEntry& e : Pack().levels) {
        const Image paper = LayOnBackground(e, sheet, nullptr, w);
        const LevelPictures p =
            ComposeLevelPictures(paper, sheet, e.Answer(), e.decoy, kPaperBack, w);
        int differ = 0;
        for (int y = 0; y < paper.height; ++y)
            for (int x = 0; x < w; ++x) {
                if (x < 3 && y >= paper.height - 3) continue;  // the paper's back colour
                const size_t i = (static_cast<size_t>(y) * w + x) * 4;
                for (int k = 0; k < 3; ++k)
                    differ += std::abs(p.printed.rgba[i + k] - paper.rgba[i + k]) > 1;
            }
        EXPECT_EQ(differ, 0) << "level " << e.level << ": the strip shows on plain paper";
    }
}

// The decoy strip shows: where the motif crosses it, the printed strip is
// not the plain paper a strip of nothing would be.
TEST(LevelArt, EveryDecoyStripShowsPartOfTheMotif) {
    constexpr int w = 540;
    const SheetSize sheet = Pack().sheet;
    for (const LevelEntry& e : Pack().levels) {
        std::string error;
        const auto finished = ComposeFinishedPicture(e, sheet, Pictures(), w, &error);
        ASSERT_TRUE(finished) << error;
        const Image paper = LayOnBackground(e, sheet, nullptr, w);
        const AnswerGeometry a = e.Answer();
        const LevelPictures p = ComposeLevelPictures(*finished, sheet, a, e.decoy, kPaperBack, w);
        int strip = 0, motif = 0;
        ForEachSheetPixel(paper, sheet, [&](int x, int y, Vector2 q) {
            const float s = Vector2::Dot(q - a.point1, a.normal);
            if (s < 0 || s > a.distance) return;
            ++strip;
            motif += ChannelDifference(p.printed, paper, x, y) > 8;
        });
        EXPECT_GT(motif, strip / 10) << "level " << e.level << ": the strip is nearly empty";
    }
}

}  // namespace
