// A game killed in the middle of saving keeps every write that had returned,
// and of a batch of writes keeps all or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "faulty_disk.h"
#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"

using save::SqliteKeyValueStore;

namespace {

constexpr int kBurstLength = 1000000;  // far more than a child manages before the kill
std::int32_t ValueOf(int index) {
    return index * 7 + 3;
}
std::string KeyOf(int index) {
    return "IsCompletedMap" + std::to_string(index);
}

enum class Writes { Separate, Batched };

// The child: writes a new key and then rewrites a counter (both in one batch
// when batched), and after both returned reports the index on the pipe.
// Never returns.
[[noreturn]] void WriteBurst(const std::string& path, int reportFd, Writes writes) {
    auto opened = SqliteKeyValueStore::Open(path);
    if (!opened.store) _exit(2);
    auto& store = *opened.store;
    const int ready = -1;
    if (write(reportFd, &ready, sizeof ready) != sizeof ready) _exit(3);
    for (int i = 0; i < kBurstLength; ++i) {
        if (writes == Writes::Batched) store.BeginBatch();
        if (!store.SetInt(KeyOf(i), ValueOf(i))) _exit(4);
        if (!store.SetInt("CompletedMapCount", i)) _exit(4);
        if (writes == Writes::Batched && !store.CommitBatch()) _exit(4);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
}

struct KillOutcome {
    bool killed = false;
    int lastReturned = -1;  // index of the last write the child saw return
};

KillOutcome RunAndKill(const std::string& path, std::chrono::milliseconds delay, Writes writes) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteBurst(path, fds[1], writes);
    }
    close(fds[1]);
    KillOutcome outcome;
    int index;
    // The delay starts once the child has opened the store and made its
    // first write (on a busy machine a commit can take longer than the delay).
    if (read(fds[0], &index, sizeof index) == sizeof index && index == -1 &&
        read(fds[0], &index, sizeof index) == sizeof index) {
        outcome.lastReturned = index;
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    while (read(fds[0], &index, sizeof index) == sizeof index) outcome.lastReturned = index;
    close(fds[0]);
    return outcome;
}

class CrashSafety : public ::testing::TestWithParam<Writes> {};

TEST_P(CrashSafety, AKilledWriterLosesNoReturnedWrite) {
    const Writes writes = GetParam();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(15, 80);

    save_test::TempDir dir;
    for (int round = 0; round < 6; ++round) {
        const auto delay = std::chrono::milliseconds(delayMs(random));
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " +
                     std::to_string(delay.count()) + " ms");
        const std::string path = dir.File("progress" + std::to_string(round) + ".db");
        const KillOutcome outcome = RunAndKill(path, delay, writes);
        ASSERT_TRUE(outcome.killed) << "the child must die mid-burst, not finish or fail";
        ASSERT_GE(outcome.lastReturned, 0) << "no write returned before the kill";

        auto opened = SqliteKeyValueStore::Open(path);
        ASSERT_EQ(opened.status, SqliteKeyValueStore::OpenStatus::Ok) << opened.reason;
        auto& store = *opened.store;
        EXPECT_EQ(store.IntegrityProblem(), "");
        const int last = outcome.lastReturned;
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(store.GetInt(KeyOf(i), -1), ValueOf(i)) << "index " << i << " of " << last;
        // Only the pair in flight at the kill may be there or not, and only in
        // the order it was written; never anything past it.
        const bool nextKey = store.HasKey(KeyOf(last + 1));
        if (nextKey) {
            EXPECT_EQ(store.GetInt(KeyOf(last + 1), -1), ValueOf(last + 1));
        }
        EXPECT_FALSE(store.HasKey(KeyOf(last + 2)));
        const int counter = store.GetInt("CompletedMapCount", -1);
        EXPECT_TRUE(counter == last || (nextKey && counter == last + 1))
            << "counter " << counter << " after " << last;
        if (writes == Writes::Batched) {
            EXPECT_EQ(nextKey, counter == last + 1) << "a batch is kept whole or not at all";
        }
        EXPECT_EQ(store.Entries().size(), static_cast<size_t>(last + 2 + (nextKey ? 1 : 0)));
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, CrashSafety,
                         ::testing::Values(Writes::Separate, Writes::Batched),
                         [](const auto& row) {
                             return row.param == Writes::Batched ? "Batched" : "Separate";
                         });

// Runs `write` in a child that is killed once it reports on the pipe (or
// dies by itself), and returns whether it died by SIGKILL.
template <typename Write>
bool KilledWhile(Write write) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        write(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    char token;
    if (read(fds[0], &token, 1) == 1) kill(child, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The writes of one won level, as the game makes them.
constexpr const char* kWinKeys[] = {"IsUnlockedMap5", "IsCompletedMap4", "CompletedMapCount",
                                    "PlayTutorial",   "PlayingMap",      "IsUnlockedMap6",
                                    "ShowedLevel5"};

void ExpectAllOrNone(const std::string& path) {
    auto opened = SqliteKeyValueStore::Open(path);
    ASSERT_EQ(opened.status, SqliteKeyValueStore::OpenStatus::Ok) << opened.reason;
    EXPECT_EQ(opened.store->IntegrityProblem(), "");
    int kept = 0;
    for (const char* key : kWinKeys) kept += opened.store->GetInt(key, 0) == 5;
    EXPECT_TRUE(kept == 0 || kept == static_cast<int>(std::size(kWinKeys)))
        << kept << " of " << std::size(kWinKeys) << " writes of the batch kept";
    EXPECT_EQ(opened.store->GetInt("Sound", 1), 0) << "the earlier write stays";
}

TEST(CrashSafetyOfABatch, AKillInsideTheBatchKeepsNoneOfIt) {
    save_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    ASSERT_TRUE(KilledWhile([&](int reportFd) {
        auto opened = SqliteKeyValueStore::Open(path);
        if (!opened.store || !opened.store->SetInt("Sound", 0)) _exit(2);
        opened.store->BeginBatch();
        for (const char* key : kWinKeys) opened.store->SetInt(key, 5);
        // Every write of the batch has returned; the kill comes before its end.
        if (write(reportFd, "x", 1) != 1) _exit(3);
        pause();
    }));
    ExpectAllOrNone(path);
    auto opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.store->HasKey(kWinKeys[0]));
}

// Killed at each sync of the commit (the moments a real kill is likeliest
// to land on), the batch is there whole or not at all.
TEST(CrashSafetyOfABatch, AKillAtEachSyncOfTheCommitKeepsAllOrNone) {
    for (int sync = 1; sync <= 3; ++sync) {
        SCOPED_TRACE("killed at sync " + std::to_string(sync));
        save_test::TempDir dir;
        const std::string path = dir.File("progress.db");
        const bool killed = KilledWhile([&](int) {
            save_test::FaultyDisk disk;
            auto opened = SqliteKeyValueStore::Open(path);
            if (!opened.store || !opened.store->SetInt("Sound", 0)) _exit(2);
            disk.KillAtSync(sync);
            opened.store->BeginBatch();
            for (const char* key : kWinKeys) opened.store->SetInt(key, 5);
            opened.store->CommitBatch();
            _exit(opened.store->CannotSave() ? 4 : 0);  // the commit needed fewer syncs
        });
        ExpectAllOrNone(path);
        if (!killed) break;
    }
}

}  // namespace
