// Folders of a test's own under the system's temporary folder. Each is made
// by mkdtemp, so two checkouts (or two runs of one) testing at once never
// share or delete each other's files; all are removed when the test program
// ends (set CREASE_KEEP_TEST_DIRS=1 to look at them afterwards).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace crease::testing {

namespace detail {

class MadeDirs {
  public:
    static MadeDirs& Get() {
        static MadeDirs dirs;
        return dirs;
    }
    void Add(const std::filesystem::path& dir) {
        std::lock_guard lock(mutex_);
        dirs_.push_back(dir);
    }
    ~MadeDirs() {
        if (const char* keep = std::getenv("CREASE_KEEP_TEST_DIRS"); keep && *keep == '1') return;
        std::error_code ignored;
        for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ignored);
    }

  private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> dirs_;
};

inline std::string SafeName(std::string name) {
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    return name;
}

}  // namespace detail

// A new empty folder named after `label`, removed when the test program ends.
inline std::filesystem::path UniqueTempDir(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (detail::SafeName(label) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    detail::MadeDirs::Get().Add(pattern);
    return pattern;
}

// A new empty folder for the running test: <tmp>/<group>-<test>-XXXXXX.
inline std::filesystem::path FreshWorkDir(const std::string& group) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return UniqueTempDir(group + "-" + (info ? info->name() : "suite"));
}

// The same, named after the running test's suite: <tmp>/crease-<suite>-<test>-XXXXXX.
inline std::filesystem::path WorkDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return FreshWorkDir(std::string("crease-") + (info ? info->test_suite_name() : "tests"));
}

}  // namespace crease::testing
