// The level pack as shipped, loaded once per test binary. Loading it needs the
// platform's services (its file reading), which live as long as the pack.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/level_pack.h"
#include "platform/backends.h"

inline const crease::content::LevelPack& ShippedPack() {
    static std::unique_ptr<platform::Services> services =
        platform::CreateServices({std::string(CREASE_TEST_BINARY_DIR) + "/test-data", true});
    static const crease::content::LoadResult pack = crease::content::LoadLevelPack(
        std::string(CREASE_TEST_ASSETS) + "/levels.json", crease::content::kLevelCount);
    EXPECT_TRUE(pack.ok());
    return *pack.pack;
}
