// High contrast turns the hint lines and the cut bar black (or white on a
// dark picture), on a bright and on a dark level.
#include <gtest/gtest.h>

#include "engine/renderers.h"
#include "sheet/slice169.h"
#include "support/level_fixture.h"

namespace crease {
namespace {

using engine::Color;

// Adds up the differences of the four channels. In a single channel, 2/255 (about 0.008) still
// passes and 3/255 (about 0.012) does not.
bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) <
           0.01f;
}

// Holds copies of the colours, because the fixture they come from is gone once LookAtLevel
// returns.
struct Seen {
    bool bright = false;
    Color hint1, hint2, bar;
};

Seen LookAtLevel(int level, bool highContrast) {
    crease::testing::FixtureOptions options;
    options.level = level;
    // The setting is handed over with the options, so it is stored before the level is built and
    // its colours are chosen.
    options.storedKeys = {{"DesktopHighContrast", highContrast ? 1 : 0}};
    crease::testing::LevelFixture f(options);
    Seen seen;
    seen.bright = f.answer().isBrightMap;
    seen.hint1 = f.checker().hintP1->startColor;
    seen.hint2 = f.checker().hintP2->endColor;
    const auto& bar = f.sheet().lineSlicer->children();
    EXPECT_FALSE(bar.empty());
    // EXPECT does not end the function, and ASSERT cannot be used in one that returns a value, so
    // this guard keeps front() off an empty list.
    if (!bar.empty()) seen.bar = bar.front()->GetComponent<engine::SpriteRenderer>()->color;
    return seen;
}

TEST(HighContrast, HintLinesAndCutBarOnBrightAndDarkPictures) {
    const Color blue{0, 0, 1, 1}, yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    const Color cutBar = Color::FromRGB(225, 72, 60);
    bool sawBright = false, sawDark = false;
    // Level 2 has a bright picture, level 40 a dark one.
    for (int level : {2, 40}) {
        const Seen normal = LookAtLevel(level, false);
        const Seen contrast = LookAtLevel(level, true);
        ASSERT_EQ(normal.bright, contrast.bright);
        (normal.bright ? sawBright : sawDark) = true;
        const Color usual = normal.bright ? blue : yellow;
        const Color strong = normal.bright ? Color::Black() : Color::White();
        EXPECT_TRUE(Same(normal.hint1, usual)) << level;
        EXPECT_TRUE(Same(normal.hint2, usual)) << level;
        EXPECT_TRUE(Same(contrast.hint1, strong)) << level;
        EXPECT_TRUE(Same(contrast.hint2, strong)) << level;
        EXPECT_TRUE(Same(normal.bar, cutBar)) << level;
        // Unlike the hint lines, the bar turns black on the dark picture too.
        EXPECT_TRUE(Same(contrast.bar, Color::Black())) << level;
    }
    // Without these checks, two levels of the same brightness would leave one colour pair
    // untested.
    EXPECT_TRUE(sawBright);
    EXPECT_TRUE(sawDark) << "level 40 is no longer dark; pick another";
}

}  // namespace
}  // namespace crease
