#include <gtest/gtest.h>

#include <string>

#include "content/level_pack.h"

using namespace crease::content;

namespace {

std::string Pack(const std::string& levels) {
    return R"({"sheet": {"widthRatio": 9, "heightRatio": 12}, "levels": [)" + levels + "]}";
}
const std::string kGood =
    R"({"level": 1, "svg": "animals/cat.svg", "point1": [0, -2], "angle": 0, "distance": 4})";

TEST(LevelPack, AGoodLevelLoads) {
    const LoadResult r = ParseLevelPack(Pack(kGood), "levels.json", 0);
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
    const LevelEntry& e = r.pack->levels.at(0);
    EXPECT_EQ(e.svg, "animals/cat.svg");
    EXPECT_FLOAT_EQ(e.Answer().point2().y, 2.0f);
    EXPECT_FLOAT_EQ(r.pack->sheet.W, 9);
}

struct BadCase {
    const char* name;
    std::string levels;
    std::string expected;  // a part of the error message
};

class BadPacks : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPacks, AreRejectedNamingFileLevelAndField) {
    const BadCase c = GetParam();
    const LoadResult r = ParseLevelPack(Pack(c.levels), "levels.json", 0);
    ASSERT_FALSE(r.ok());
    bool found = false;
    for (const std::string& e : r.errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" in: " << r.errors.at(0);
}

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
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelPack, NotJsonAndWrongCountAreRejected) {
    EXPECT_FALSE(ParseLevelPack("{nope", "levels.json", 0).ok());
    const LoadResult r = ParseLevelPack(Pack(kGood), "levels.json", 60);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.errors.back().find("exactly 60 levels"), std::string::npos);
    EXPECT_FALSE(LoadLevelPack("/nonexistent/levels.json", 0).ok());
}

// Found by fuzzing: the JSON reader throws a different error for a number
// that does not fit in a double.
TEST(LevelPack, ANumberTooLargeToHoldIsRejected) {
    const LoadResult r = ParseLevelPack("{\"levels\": [1E1111111111]}", "levels.json", 0);
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].rfind("levels.json: not valid JSON", 0), 0u) << r.errors[0];
}

TEST(LevelPack, TheShippedPackIsValid) {
    const LoadResult r =
        LoadLevelPack(std::string(CREASE_TEST_SOURCE_DIR) + "/assets/levels.json", 0);
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
}

}  // namespace
