/*
 * Checks that the dump is a JSON object pairing each key in the installed store with its integer
 * value.
 */
#include "save/store_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "save/data_player.h"
#include "save/progress_store.h"
#include "save_test_support.h"

namespace {

TEST(StoreDump, ListsEveryStoredKeyWithItsValue) {
    save_test::TempDir dir;
    auto store = save::OpenProgressStore(dir.path());
    // Declared after the store, so the prefs are uninstalled before the store is destroyed.
    save_test::InstalledPrefs installed(*store);
    EXPECT_EQ(save::DumpStoredKeys(), nlohmann::json::object());

    save::DataPlayer::UnlockedMap(1);
    save::DataPlayer::WatchedAdsMap(2);
    save::DataPlayer::SetCurrentPlayingMap(1);
    save::DataPlayer::SetSound(false);
    // Written straight to the store, not through DataPlayer, so the dump must list what is stored,
    // not a fixed set of known keys.
    store->SetInt("SomethingElse", -7);
    EXPECT_EQ(save::DumpStoredKeys(), nlohmann::json({{"IsUnlockedMap1", 1},
                                                      {"IsWatchAdsMap2", 1},
                                                      {"PlayingMap", 1},
                                                      {"Sound", 0},
                                                      {"SomethingElse", -7}}));
}

}  // namespace
