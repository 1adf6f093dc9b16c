/*
 * Checks how service settings are parsed from JSON, loaded from disk and overridden by
 * command-line switches. One valid document serves as the base, and each malformed case changes a
 * single field of it and expects an exact message. Failures show as an empty result or false
 * together with an error text, and the failing cases check both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "services/settings.h"
#include "test_support.h"

using namespace services;
using nlohmann::json;

namespace {

// The values for ads and analytics differ from the defaults, House and true, so a field the parser
// skipped would be noticed. Each call builds a new document that the caller may change.
json Valid() {
    return json::parse(R"({
      "ads": "none", "rewardedID": "unit", "adsAppId": "app", "analytics": false,
      "url": "https://store.example.invalid/x",
      "promotion": {"clickUrl": "https://a.example.invalid", "imageUrl": "http://b.example.invalid/i.png",
                    "size": [120, 60], "position": "TopRight"},
      "socialAppId": "social"
    })");
}

TEST(ServiceSettings, AValidFileIsReadCompletely) {
    std::string error;
    const auto s = ParseServiceSettings(Valid(), "settings.json", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->ads, AdsMode::None);
    EXPECT_EQ(s->rewardedID, "unit");
    EXPECT_EQ(s->adsAppId, "app");
    EXPECT_FALSE(s->analytics);
    EXPECT_EQ(s->url, "https://store.example.invalid/x");
    EXPECT_EQ(s->promotion.clickUrl, "https://a.example.invalid");
    EXPECT_EQ(s->promotion.imageUrl, "http://b.example.invalid/i.png");
    EXPECT_EQ(s->promotion.size, engine::Vector2(120, 60));
    EXPECT_EQ(s->promotion.position, CrossPromotionPosition::TopRight);
    EXPECT_EQ(s->socialAppId, "social");
}

struct Broken {
    const char* pointer;  // JSON pointer of the field to change
    json value;           // null with remove = true: delete it
    bool remove;
    const char* message;
};

TEST(ServiceSettings, MalformedFieldsAreRejectedByName) {
    const char* kBadSize =
        "settings.json: field \"promotion.size\" must be [width, height] in pixels, both from "
        "above 0 to 4096";
    // The size rows test the limits: zero is excluded, 4097 is one above the largest allowed
    // value, and 1e308 is still a finite number, so only the upper limit can reject it. One wrong
    // component is enough to refuse the pair.
    const Broken cases[] = {
        {"/ads", "sometimes", false, "settings.json: field \"ads\" must be \"house\" or \"none\""},
        {"/rewardedID", nullptr, true, "settings.json: field \"rewardedID\" is missing"},
        {"/analytics", "yes", false, "settings.json: field \"analytics\" must be true or false"},
        {"/url", "ftp://x", false, "settings.json: field \"url\" must be an http or https address"},
        {"/promotion/size", json::array({0, 10}), false, kBadSize},
        {"/promotion/size", json::array({1e308, 1e308}), false, kBadSize},  // no endless button
        {"/promotion/size", json::array({200, 4097}), false, kBadSize},
        {"/promotion/position", "Middle", false,
         "settings.json: field \"promotion.position\" must be TopLeft, BottomLeft, TopRight or "
         "BottomRight"},
        {"/promotion/imageUrl", "file:///x", false,
         "settings.json: field \"promotion.imageUrl\" must be empty or an http or https address"},
        {"/socialAppId", 5, false, "settings.json: field \"socialAppId\" must be a string"},
    };
    for (const Broken& c : cases) {
        // A fresh copy for each case ties the message to the one field that was changed.
        json j = Valid();
        const json::json_pointer ptr(c.pointer);
        // A field is erased through its parent: for /rewardedID the parent pointer is the whole
        // document and back() is the key rewardedID. Assigning null instead would leave the key
        // present, which is not the same as missing.
        if (c.remove)
            j[ptr.parent_pointer()].erase(ptr.back());
        else
            j[ptr] = c.value;
        std::string error;
        EXPECT_FALSE(ParseServiceSettings(j, "settings.json", &error)) << c.pointer;
        EXPECT_EQ(error, c.message);
    }
}

TEST(ServiceSettings, TheShippedFileLoadsWithPlaceholders) {
    // The build has to define this macro as the source directory, so the file is found whatever
    // the working directory is.
    const char* source = CREASE_TEST_SOURCE_DIR;
    std::string error;
    const auto s = LoadServiceSettings(std::string(source) + "/assets/settings.json", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->ads, AdsMode::House);
    EXPECT_NE(s->url.find(".invalid"), std::string::npos);  // a placeholder store link
    EXPECT_TRUE(s->promotion.clickUrl.empty());             // no promotion by default
}

TEST(ServiceSettings, AFileThatIsNotJsonIsNamed) {
    testing_services::TempDir dir;
    const std::string path = (dir.path() / "settings.json").string();
    // The key has no quotes, so this is not JSON. The temporary stream closes with the statement,
    // before the file is loaded.
    std::ofstream(path) << "{ads: house";
    std::string error;
    EXPECT_FALSE(LoadServiceSettings(path, &error));
    // Only the start is compared, because the rest of the message is the parser's own wording.
    EXPECT_EQ(error.rfind(path + ": not valid JSON: ", 0), 0u) << error;
    EXPECT_FALSE(LoadServiceSettings(path + ".missing", &error));
    // The error string still held the earlier message, so the exact match also shows that it is
    // replaced and not appended to.
    EXPECT_EQ(error, path + ".missing: cannot be read");
}

TEST(ServiceSettings, CommandLineSwitchesOverrideTheFile) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        AdsMode ads;
        bool analytics;
    };
    // Switches meant for others, such as --level with its value, are passed over without an error.
    // When --ads is repeated the last value wins, so none followed by house gives House. A missing
    // or unknown value fails and leaves both settings at their defaults.
    const Case cases[] = {
        {{}, true, AdsMode::House, true},
        {{"--ads", "none"}, true, AdsMode::None, true},
        {{"--level", "3", "--no-analytics"}, true, AdsMode::House, false},
        {{"--no-analytics", "--ads", "none", "--ads", "house"}, true, AdsMode::House, false},
        {{"--ads"}, false, AdsMode::House, true},
        {{"--ads", "sometimes"}, false, AdsMode::House, true},
    };
    for (const Case& c : cases) {
        ServiceSettings s;
        std::string error;
        EXPECT_EQ(ApplyServiceFlags(s, c.args, &error), c.ok) << c.args.size();
        EXPECT_EQ(s.ads, c.ads);
        EXPECT_EQ(s.analytics, c.analytics);
        if (!c.ok) {
            EXPECT_EQ(error, "--ads takes \"house\" or \"none\"");
        }
    }
}

}  // namespace
