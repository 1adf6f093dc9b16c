// A fresh folder per test under the system's temporary folder, so that
// parallel runs do not meet.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace crease::testing {

inline std::filesystem::path FreshWorkDir(const std::string& group) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / group / info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace crease::testing
