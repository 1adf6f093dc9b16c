// The level-select pictures: every level's printed and finished picture at tile size,
// rendered ahead into the cache and taken out once.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "content/level_pack.h"
#include "content/level_thumbnails.h"
#include "menu_fixture.h"

namespace crease::testing {
namespace {

TEST(LevelThumbnails, AllSixtyAreRenderedAtTileSizeIntoTheCache) {
    InstallMenuMachineServices();
    const std::string assets = CREASE_TEST_ASSETS;
    const auto pack = content::LoadLevelPack(assets + "/levels.json", 60);
    ASSERT_TRUE(pack.ok());
    content::ClearThumbnailCache();
    std::atomic<float> progress{0};
    const auto start = std::chrono::steady_clock::now();
    content::PrepareThumbnails(*pack.pack, assets + "/pictures", progress, 0.1f, 0.9f);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // For comparison, the same pictures at the sheet's size, for a few levels.
    const auto fullStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(content::RenderThumbnail(pack.pack->levels[i], pack.pack->sheet,
                                           assets + "/pictures", 540)
                      .printed.width,
                  540);
    const double fullMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fullStart)
            .count() /
        6;
    std::cout << "60 thumbnails: " << ms << " ms; one 540 px picture: " << fullMs << " ms\n";
    ::testing::Test::RecordProperty("thumbnails_ms", static_cast<int>(ms));
    EXPECT_FLOAT_EQ(progress.load(), 0.9f);
    for (int n = 1; n <= 60; ++n) {
        auto image = content::TakeCachedThumbnail(n);
        ASSERT_TRUE(image) << n;
        for (const engine::Image* picture : {&image->printed, &image->finished}) {
            EXPECT_EQ(picture->width, content::kThumbnailWidth) << n;
            // The sheet's aspect (3:4).
            EXPECT_EQ(picture->height, content::kThumbnailWidth * 4 / 3) << n;
        }
        EXPECT_FALSE(content::TakeCachedThumbnail(n)) << n;  // taken once
    }
}

}  // namespace
}  // namespace crease::testing
