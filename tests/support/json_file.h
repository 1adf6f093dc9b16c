// A JSON file the binary wrote (a state dump); a file that was not written
// fails the test and reads as null.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace crease::testing {

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path << " was not written";
    return in ? nlohmann::json::parse(in) : nlohmann::json{};
}

}  // namespace crease::testing
