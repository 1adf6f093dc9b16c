/*
 * Feeds ParseJsonText good, too deep and malformed text. Failure shows as a discarded value plus
 * an error message, which must stay short however large the input is; QuotedExcerpt is tested for
 * the cutting and cleaning of quoted text.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/log.h"

namespace {

// Wraps inner in depth arrays: Nested(3) gives [[[1]]].
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonText, ReadsADocumentUpToTheDepthLimit) {
    std::string error;
    const auto value = engine::ParseJsonText(Nested(engine::kJsonMaxDepth), &error);
    ASSERT_FALSE(value.is_discarded()) << error;
    const nlohmann::json* inner = &value;
    // Peels off one array per level, so the 1 is reached only if no level was lost.
    for (int i = 0; i < engine::kJsonMaxDepth; ++i) inner = &(*inner)[0];
    EXPECT_EQ(*inner, 1);
    EXPECT_EQ(engine::ParseJsonText(R"({"a": {"b": [1, 2, {"c": "d"}]}})")["a"]["b"][2]["c"], "d");
}

TEST(JsonText, DeeperDocumentsAreRejectedWithoutExhaustingTheStack) {
    // One level past the limit, far past it, far past it inside an object, and brackets that never
    // close.
    for (const std::string& text :
         {Nested(engine::kJsonMaxDepth + 1), Nested(100000), "{\"a\":" + Nested(100000, "{}") + "}",
          std::string(100000, '[')}) {
        std::string error;
        const auto value = engine::ParseJsonText(text, &error);
        EXPECT_TRUE(value.is_discarded());
        EXPECT_FALSE(error.empty());
        EXPECT_LT(error.size(), 200u) << error;
    }
    std::string error;
    engine::ParseJsonText(Nested(100000), &error);
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

TEST(JsonText, SyntaxErrorsAreOneShortLine) {
    // A megabyte of text shows that the message does not carry the input along.
    const std::string longString = "[\"" + std::string(1 << 20, 'x');  // never closed
    for (const std::string& text :
         {std::string("{ads: house"), longString, std::string(""), std::string("[1e999999]")}) {
        std::string error;
        EXPECT_TRUE(engine::ParseJsonText(text, &error).is_discarded()) << text.substr(0, 20);
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
        EXPECT_LT(error.size(), 200u);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(JsonText, QuotedExcerptCutsAtACharacterBoundary) {
    EXPECT_EQ(engine::QuotedExcerpt("short"), "short");
    EXPECT_EQ(engine::QuotedExcerpt("abcdef", 3), "abc...");
    // "é" is two bytes: a cut inside it backs up to before it.
    EXPECT_EQ(engine::QuotedExcerpt("ab\xc3\xa9z", 3), "ab...");
    // Each control character becomes one question mark, which keeps the excerpt on one line.
    EXPECT_EQ(engine::QuotedExcerpt("two\nlines\t"), "two?lines?");
}

}  // namespace
