// Two instances of the game on the same progress file both keep working and
// see each other's saved values.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/log.h"
#include "save/progress_store.h"
#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"

namespace {

// One-way signal between the two processes.
struct Channel {
    // -1 marks an end that is already closed, so the destructor does not close the same descriptor
    // number twice.
    int fds[2] = {-1, -1};
    Channel() { EXPECT_EQ(pipe(fds), 0); }
    ~Channel() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    // Each side closes the end it does not use, so a reader sees the end of
    // the stream instead of hanging when the other process dies.
    void OnlySend() { CloseEnd(0); }
    void OnlyReceive() { CloseEnd(1); }
    void Send() const {
        const char token = 1;
        if (write(fds[1], &token, 1) != 1) _exit(90);
    }
    bool Wait() const {
        char token;
        // read() returns 0 once every write end is closed, so false means that the other process
        // left without sending its token.
        return read(fds[0], &token, 1) == 1;
    }

  private:
    void CloseEnd(int end) {
        close(fds[end]);
        fds[end] = -1;
    }
};

// The exit code of a finished child, or -1 when it did not exit normally.
int ExitCodeOf(pid_t child) {
    int status = 0;
    // Blocks until the child ends and also reaps it. A child killed by a signal has no exit code
    // and gives -1, so a crash fails the callers' comparison with 0.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(TwoInstances, SeeEachOthersWritesAsTheyHappen) {
    save_test::TempDir dir;
    Channel toChild, toParent;
    // Each process opens the file itself, after the fork, as two games would.
    const pid_t child = fork();
    if (child == 0) {
        toParent.OnlySend();
        toChild.OnlyReceive();
        // The child leaves through _exit on every path. That runs no destructors, so its copy of
        // `dir` does not delete the directory under the parent, and each code tells which step
        // failed.
        auto store = save::OpenProgressStore(dir.path());
        // OpenProgressStore hands back a base pointer, so the cast is what proves that the SQLite
        // store was chosen.
        if (!dynamic_cast<save::SqliteKeyValueStore*>(store.get())) _exit(10);
        toParent.Send();
        if (!toChild.Wait()) _exit(11);
        if (store->GetInt("PlayingMap", 1) != 5) _exit(12);
        if (!store->SetInt("Language", 3)) _exit(13);
        toParent.Send();
        if (!toChild.Wait()) _exit(11);
        if (store->GetInt("PlayingMap", 1) != 6) _exit(14);
        _exit(0);
    }
    toParent.OnlyReceive();
    toChild.OnlySend();
    // Waits until the child has its store open, so the 5 written below reaches a connection that
    // existed before the write. If an ASSERT returns early from here on, the channels' destructors
    // close the pipes, and a child waiting for a token exits with 11 instead of hanging.
    ASSERT_TRUE(toParent.Wait());
    auto store = save::OpenProgressStore(dir.path());
    ASSERT_NE(dynamic_cast<save::SqliteKeyValueStore*>(store.get()), nullptr);
    ASSERT_TRUE(store->SetInt("PlayingMap", 5));
    toChild.Send();
    ASSERT_TRUE(toParent.Wait());
    // The child sent its token only after SetInt returned, so 3 must be visible by now; the
    // default of 0 would show a missed write.
    EXPECT_EQ(store->GetInt("Language", 0), 3);
    ASSERT_TRUE(store->SetInt("PlayingMap", 6));
    toChild.Send();
    EXPECT_EQ(ExitCodeOf(child), 0) << "the other instance's check failed";
}

TEST(TwoInstances, WriteAtTheSameTimeWithoutLossOrDamage) {
    save_test::TempDir dir;
    constexpr int kWrites = 300;
    Channel ready, go;
    // Cleared before the fork so that the level check at the end covers only this test. The child
    // logs into its own copy of the memory, so its lines never appear here and its failures arrive
    // as exit codes.
    engine::Log::Clear();
    const pid_t child = fork();
    if (child == 0) {
        ready.OnlySend();
        go.OnlyReceive();
        auto store = save::OpenProgressStore(dir.path());
        if (!dynamic_cast<save::SqliteKeyValueStore*>(store.get())) _exit(10);
        ready.Send();
        if (!go.Wait()) _exit(11);
        for (int i = 0; i < kWrites; ++i) {
            if (!store->SetInt("child" + std::to_string(i), i)) _exit(12);
            if (!store->SetInt("shared", i)) _exit(13);
        }
        _exit(0);
    }
    ready.OnlyReceive();
    go.OnlySend();
    auto store = save::OpenProgressStore(dir.path());
    ASSERT_NE(dynamic_cast<save::SqliteKeyValueStore*>(store.get()), nullptr);
    // Both stores are open before `go` is sent, so the two loops overlap instead of one process
    // writing while the other is still starting.
    ASSERT_TRUE(ready.Wait());
    go.Send();
    int failed = 0;
    for (int i = 0; i < kWrites; ++i) {
        failed += !store->SetInt("parent" + std::to_string(i), -i);
        // The child writes 0 to 299 to this key and the parent 300 to 599. The ranges do not meet,
        // so the final value tells whose write came last.
        failed += !store->SetInt("shared", kWrites + i);
    }
    EXPECT_EQ(failed, 0);
    // The child must have finished before the entries are counted, or some of its keys could still
    // be on their way.
    ASSERT_EQ(ExitCodeOf(child), 0) << "the other instance's writes failed";

    const auto entries = store->Entries();
    // 300 child keys, 300 parent keys and the one shared key make 601.
    EXPECT_EQ(entries.size(), 2u * kWrites + 1);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(store->GetInt("child" + std::to_string(i), -1), i);
        // Stored parent values run from 0 down to -299, so the default of 1 cannot pass for one of
        // them; -1 does the same for the child's keys.
        EXPECT_EQ(store->GetInt("parent" + std::to_string(i), 1), -i);
    }
    const int shared = store->GetInt("shared", -1);
    EXPECT_TRUE(shared == kWrites - 1 || shared == 2 * kWrites - 1) << "last writer wins";
    EXPECT_EQ(static_cast<save::SqliteKeyValueStore&>(*store).IntegrityProblem(), "");
    for (const auto& line : engine::Log::Lines())
        EXPECT_EQ(line.level, engine::LogLine::Level::Info) << line.text;
    // The names are sorted, and a file named progress.db plus a suffix sorts after progress.db
    // itself.
    EXPECT_EQ(save_test::FileNames(dir.path()).front(), "progress.db");
    for (const auto& name : save_test::FileNames(dir.path()))
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

TEST(TwoInstances, StartingTogetherOnANewFileBothGetTheDatabase) {
    // The race is brief, so it is run many times on fresh files.
    save_test::TempDir dir;
    int inMemory = 0;
    for (int round = 0; round < 250; ++round) {
        const std::string path = dir.File("progress" + std::to_string(round) + ".db");
        // The fork comes before Open, so both processes find no file at this path and race to
        // create it.
        const pid_t child = fork();
        auto opened = save::SqliteKeyValueStore::Open(path);
        // The child must leave here, or it would go on with the loop and fork children of its own.
        if (child == 0) _exit(opened.store ? 0 : 1);
        inMemory += !opened.store;
        // Waiting for the child ends the round, so rounds do not overlap. A round adds up to 2,
        // one for each process without a store.
        inMemory += ExitCodeOf(child) != 0;
    }
    EXPECT_EQ(inMemory, 0) << "instances that could not open the file";
}

TEST(TwoInstances, AWriteWaitsWhileTheOtherHoldsTheLock) {
    save_test::TempDir dir;
    // Opened before the thread starts, because the thread's INSERT needs the kv table to exist.
    auto opened = save::SqliteKeyValueStore::Open(dir.File("progress.db"));
    ASSERT_TRUE(opened.store);
    std::atomic<bool> locked{false};
    std::thread other([&] {
        sqlite3* db = nullptr;
        sqlite3_open(dir.File("progress.db").c_str(), &db);
        // BEGIN IMMEDIATE takes the write lock at once, so it is held by the time `locked` is set.
        sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO kv VALUES('Sound', 0)", nullptr, nullptr,
                     nullptr);
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    while (!locked) std::this_thread::yield();
    // The thread may already have slept for part of its 300 ms when the clock starts, so the check
    // below asks for only 200 ms.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(opened.store->SetInt("Fx", 0));
    const auto waited = std::chrono::steady_clock::now() - start;
    other.join();
    EXPECT_GE(waited, std::chrono::milliseconds(200)) << "it cannot have written under the lock";
    EXPECT_EQ(opened.store->GetInt("Fx", 1), 0);
    EXPECT_EQ(opened.store->GetInt("Sound", 1), 0) << "the other's commit is visible";
}

}  // namespace
