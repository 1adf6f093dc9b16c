/*
 * Feeds level packs written as JSON text to the parser and checks either the values read or the
 * wording of the errors. Small helpers wrap level objects in a sheet, so a case spells out just
 * the part that is wrong. The last argument of the parser is the number of levels wanted; passing
 * 0 lets a pack of one level through. Beyond the wording, several tests fix how many errors come
 * back, because a single mistake must not bury the reader in lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/level_pack.h"

using namespace crease::content;

namespace {

// `levels` is pasted in as it stands, so several objects need their own commas between them. The
// sheet is a good one, 9 by 12, which leaves the levels as the only source of errors.
std::string Pack(const std::string& levels) {
    return R"({"sheet": {"widthRatio": 9, "heightRatio": 12}, "levels": [)" + levels + "]}";
}
const std::string kGood =
    R"({"level": 1, "svg": "animals/cat.svg", "point1": [0, -2], "angle": 0, "distance": 4})";

// At angle 0 the second answer line lies `distance` above the first: -2 + 4 = 2.
TEST(LevelPack, AGoodLevelLoads) {
    const LoadResult r = ParseLevelPack(Pack(kGood), "levels.json", 0);
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
    const LevelEntry& e = r.pack->levels.at(0);
    EXPECT_EQ(e.svg, "animals/cat.svg");
    EXPECT_FLOAT_EQ(e.Answer().point2().y, 2.0f);
    EXPECT_FLOAT_EQ(r.pack->sheet.W, 9);
}

// `name` also becomes the end of the test's name in gtest, so it must be unique and hold only
// letters, digits and underscores.
struct BadCase {
    const char* name;
    std::string levels;
    std::string expected;  // a part of the error message
};

class BadPacks : public ::testing::TestWithParam<BadCase> {};

// The expected text may be in any of the errors, so a case may cause further complaints without
// failing.
TEST_P(BadPacks, AreRejectedNamingFileLevelAndField) {
    const BadCase c = GetParam();
    const LoadResult r = ParseLevelPack(Pack(c.levels), "levels.json", 0);
    ASSERT_FALSE(r.ok());
    bool found = false;
    for (const std::string& e : r.errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" in: " << r.errors.at(0);
}

// The numbers are chosen to break one rule at a time. In `short_fold` the lines lie at -1 and 0.2,
// so the centre is still between them and just the distance is wrong. In `point_outside` they lie
// at -13 and 7: again around the centre, but the first is beyond the sheet's edge at -12. In
// `centre_outside_strip` they lie at -6 and -3, both below the centre at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPacks,
    ::testing::Values(
        BadCase{"angle_missing",
                R"({"level": 1, "svg": "a/b.svg", "point1": [0, -2], "distance": 4})",
                "levels.json: level 1: angle: missing"},
        BadCase{"short_fold",
                R"({"level": 1, "svg": "a/b.svg", "point1": [0, -1], "angle": 0, "distance": 1.2})",
                "level 1: distance: must be at least 1.5"},
        BadCase{"point_outside",
                R"({"level": 1, "svg": "a/b.svg", "point1": [0, -13], "angle": 0, "distance": 20})",
                "level 1: point1: lies outside the sheet"},
        BadCase{"centre_outside_strip",
                R"({"level": 1, "svg": "a/b.svg", "point1": [0, -6], "angle": 0, "distance": 3})",
                "the sheet centre must lie strictly between the answer lines"},
        BadCase{
            "escaping_path",
            R"({"level": 1, "svg": "../../etc/passwd", "point1": [0, -2], "angle": 0, "distance": 4})",
            "level 1: svg: must be a relative path"},
        BadCase{
            "bad_decoy",
            R"({"level": 1, "svg": "a/b.svg", "point1": [0, -2], "angle": 0, "distance": 4, "decoy": "x"})",
            "level 1: decoy"},
        BadCase{"gap",
                R"({"level": 2, "svg": "a/b.svg", "point1": [0, -2], "angle": 0, "distance": 4})",
                "level 1 is missing"},
        BadCase{"twice",
                R"({"level": 1, "svg": "a/b.svg", "point1": [0, -2], "angle": 0, "distance": 4},
                   {"level": 1, "svg": "a/b.svg", "point1": [0, -2], "angle": 0, "distance": 4})",
                "level 1: level: appears twice"},
        BadCase{
            "bad_colour",
            R"({"level": 1, "svg": "a/b.svg", "point1": [0, -2], "angle": 0, "distance": 4, "background": [1, 2, 3]})",
            "level 1: background"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LevelPack, NotJsonAndWrongCountAreRejected) {
    EXPECT_FALSE(ParseLevelPack("{nope", "levels.json", 0).ok());
    // The same text passes with 0 as the count, so the one level too few is what fails here. The
    // count's message is looked for at the end of the list.
    const LoadResult r = ParseLevelPack(Pack(kGood), "levels.json", 60);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.errors.back().find("exactly 60 levels"), std::string::npos);
    EXPECT_FALSE(LoadLevelPack("/nonexistent/levels.json", 0).ok());
}

// Found by fuzzing: the JSON reader throws a different error for a number
// that does not fit in a double.
TEST(LevelPack, ANumberTooLargeToHoldIsRejected) {
    // The exponent is far beyond the largest double, about 1.8e308. The error must come back in
    // the result like any other bad JSON, not escape as an exception.
    const LoadResult r = ParseLevelPack("{\"levels\": [1E1111111111]}", "levels.json", 0);
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].rfind("levels.json: not valid JSON", 0), 0u) << r.errors[0];
}

TEST(LevelPack, TheShippedPackIsValid) {
    // The count is 0, so the number of shipped levels is not checked here.
    const LoadResult r =
        LoadLevelPack(std::string(CREASE_TEST_SOURCE_DIR) + "/assets/levels.json", 0);
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
}

}  // namespace

namespace {

// Sixty good levels on the given sheet.
std::string SixtyOn(const std::string& sheet) {
    // `sheet` is raw JSON and need not be an object, which lets a case pass a plain string in its
    // place.
    std::string levels;
    for (int n = 1; n <= 60; ++n)
        levels += std::string(n > 1 ? "," : "") + R"({"level": )" + std::to_string(n) +
                  R"(, "svg": "a/b.svg", "point1": [0, -2], "angle": 0, "distance": 4})";
    return R"({"sheet": )" + sheet + R"(, "levels": [)" + levels + "]}";
}

// The sheet's sides are read before any arithmetic on them: each bad sheet
// is one line, and no level's geometry is judged against it.
TEST(LevelPack, TheSheetMustBeASaneRectangle) {
    // Each row gets past the checks that other rows are about. 5 by 90 has both sides within 1 to
    // 100, but 90 / 5 = 18 is more than 4 times; 20 by 30 has a fair shape and is merely too
    // large. 1e308 still fits a double but not a float, and has a message of its own.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"widthRatio": 9, "heightRatio": 1e6})", "from 1 to 100"},
        {R"({"widthRatio": 9, "heightRatio": 3e5})", "from 1 to 100"},
        {R"({"widthRatio": 9, "heightRatio": 500})", "from 1 to 100"},
        {R"({"widthRatio": 1e6, "heightRatio": 12})", "from 1 to 100"},
        {R"({"widthRatio": 0, "heightRatio": 0})", "from 1 to 100"},
        {R"({"widthRatio": -9, "heightRatio": 12})", "from 1 to 100"},
        {R"({"widthRatio": 9, "heightRatio": 1e308})", "heightRatio: must be finite"},
        {R"({"widthRatio": 5, "heightRatio": 90})", "at most 4 times"},
        // Larger than the level screen shows.
        {R"({"widthRatio": 9.5, "heightRatio": 12})", "shows no larger sheet"},
        {R"({"widthRatio": 9, "heightRatio": 13})", "shows no larger sheet"},
        {R"({"widthRatio": 20, "heightRatio": 30})", "shows no larger sheet"},
        {R"("9x12")", "sheet: must be an object"},
        {R"({"widthRatio": "9", "heightRatio": 12})", "widthRatio: must be a number"},
        {R"({"heightRatio": 12})", "widthRatio: missing"},
    };
    for (const auto& [sheet, expected] : cases) {
        const LoadResult r = ParseLevelPack(SixtyOn(sheet), "levels.json", 60);
        EXPECT_FALSE(r.ok()) << sheet;
        // One error even where both sides are bad, as with 0 by 0, and none from the sixty levels.
        ASSERT_EQ(r.errors.size(), 1u) << sheet << ": " << r.errors.at(0) << " ... "
                                       << r.errors.back();
        EXPECT_NE(r.errors[0].find(expected), std::string::npos) << r.errors[0];
    }
    // The largest sheet allowed: 9.5 by 12 and 9 by 13 are refused above.
    EXPECT_TRUE(ParseLevelPack(SixtyOn(R"({"widthRatio": 9, "heightRatio": 12})"), "levels.json",
                               60)
                    .ok());
    EXPECT_TRUE(ParseLevelPack(SixtyOn(R"({"widthRatio": 6, "heightRatio": 8})"), "levels.json", 60)
                    .ok());
}

// One line per kind of problem, naming the first place and counting the rest.
TEST(LevelPack, AProblemRepeatedInEveryLevelIsOneLineWithACount) {
    // The lines lie at -0.5 and 0.5, around the centre, so the short distance is the one fault in
    // each level.
    std::string levels;
    for (int n = 1; n <= 60; ++n)
        levels += std::string(n > 1 ? "," : "") + R"({"level": )" + std::to_string(n) +
                  R"(, "svg": "a/b.svg", "point1": [0, -0.5], "angle": 0, "distance": 1})";
    const LoadResult r = ParseLevelPack(Pack(levels), "levels.json", 60);
    // The message after `<<` is evaluated only on failure, so `at(1)` is not reached when there is
    // one error as expected.
    ASSERT_EQ(r.errors.size(), 1u) << r.errors.at(1);
    EXPECT_EQ(r.errors[0],
              "levels.json: level 1: distance: must be at least 1.5 (and 59 more like it)");
}

TEST(LevelPack, AQuotedNameIsShort) {
    // About ten million characters. The error must quote the start of the name and cut the rest,
    // staying under 200 characters in all.
    const std::string name(10 << 20, 'x');
    const LoadResult r = ParseLevelPack(
        Pack(R"({"level": 1, "painted": ")" + name +
             R"(", "point1": [0, -2], "angle": 0, "distance": 4})"),
        "levels.json", 0);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_LT(r.errors[0].size(), 200u);
    EXPECT_NE(r.errors[0].find("unknown picture \"xxx"), std::string::npos);
}

TEST(LevelPack, DeepNestingIsRejectedInOneLine) {
    // The brackets are never closed, so the text is broken JSON as well; the depth must be what
    // gets reported. A reader that recursed once per bracket could run out of stack here.
    const LoadResult r = ParseLevelPack(std::string(100000, '['), "levels.json", 60);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "levels.json: nested deeper than 64 levels");
}

}  // namespace
