// The run's records keep their most recent entries in a long session.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/recent_history.h"

namespace {

// Each value equals its own index, so the front item must equal the number dropped: after 150
// dropped entries the front would be 150. Checking after each `Add` covers the moments when old
// entries are let go as well as the steps between them.
TEST(RecentHistory, KeepsTheLastEntriesInOrderAndNeverMoreThanTwiceThat) {
    engine::RecentHistory<int> h(100);
    for (int i = 0; i < 1000; ++i) {
        h.Add(i);
        const std::vector<int>& items = h.Items();
        ASSERT_LE(items.size(), 200u);
        ASSERT_GE(items.size(), static_cast<size_t>(std::min(i + 1, 100)));
        ASSERT_EQ(items.size() + h.Dropped(), static_cast<size_t>(i + 1));
        ASSERT_EQ(items.back(), i);
        ASSERT_EQ(items.front(), static_cast<int>(h.Dropped()));  // nothing skipped
    }
    // Clearing also resets the dropped count, so size plus dropped starts again from zero.
    h.Clear();
    EXPECT_TRUE(h.Items().empty());
    EXPECT_EQ(h.Dropped(), 0u);
}

TEST(RecentHistory, ALongRunKeepsTheLogsMostRecentLines) {
    // The log is shared by the whole process, so it is cleared before and after to keep other
    // lines out of the counts.
    engine::Log::Clear();
    // More than twice `keep`, so some lines must have been dropped by the end.
    const size_t keep = engine::RecentHistory<engine::LogLine>::kDefaultKeep, total = 5 * keep + 7;
    for (size_t i = 0; i < total; ++i) engine::Log::Info("line " + std::to_string(i));
    const std::vector<engine::LogLine> lines = engine::Log::Lines();
    EXPECT_LE(lines.size(), 2 * keep);
    EXPECT_GE(lines.size(), keep);
    EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));
    EXPECT_EQ(lines.size() + engine::Log::DroppedLines(), total);
    EXPECT_EQ(engine::Log::Count("line " + std::to_string(total - 1)), 1u);
    EXPECT_EQ(engine::Log::Count("line 0"), 0u);  // let go
    engine::Log::Clear();
    EXPECT_EQ(engine::Log::DroppedLines(), 0u);
}

}  // namespace
