// The cost of one committed (synced) write and one read of the progress
// store, on a database in $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "save/sqlite_key_value_store.h"

namespace {

class BenchDatabase {
  public:
    BenchDatabase() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/crease-bench-XXXXXX";
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        auto opened = save::SqliteKeyValueStore::Open(dir_ + "/progress.db");
        store_ = std::move(opened.store);
    }
    ~BenchDatabase() {
        store_.reset();
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    save::SqliteKeyValueStore* store() { return store_.get(); }

  private:
    std::string dir_;
    std::unique_ptr<save::SqliteKeyValueStore> store_;
};

void BM_CommittedWrite(benchmark::State& state) {
    BenchDatabase db;
    if (!db.store()) return state.SkipWithError("could not open the database");
    std::int32_t value = 0;
    for (auto _ : state) {
        if (!db.store()->SetInt("PlayingMap", ++value)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_CommittedWrite)->Unit(benchmark::kMicrosecond);

// The writes of one won level (the most a win makes: the next level is
// special), each its own synced commit or all in one batch.
constexpr const char* kWinKeys[] = {"IsUnlockedMap10", "IsCompletedMap9", "CompletedMapCount",
                                    "PlayTutorial",    "PlayingMap",      "IsUnlockedMap11",
                                    "PlayingMap"};

void BM_LevelWinSeparateWrites(benchmark::State& state) {
    BenchDatabase db;
    if (!db.store()) return state.SkipWithError("could not open the database");
    std::int32_t value = 0;
    for (auto _ : state) {
        ++value;
        for (const char* key : kWinKeys)
            if (!db.store()->SetInt(key, value)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_LevelWinSeparateWrites)->Unit(benchmark::kMicrosecond);

void BM_LevelWinBatched(benchmark::State& state) {
    BenchDatabase db;
    if (!db.store()) return state.SkipWithError("could not open the database");
    std::int32_t value = 0;
    for (auto _ : state) {
        ++value;
        db.store()->BeginBatch();
        for (const char* key : kWinKeys) db.store()->SetInt(key, value);
        if (!db.store()->CommitBatch()) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_LevelWinBatched)->Unit(benchmark::kMicrosecond);

void BM_Read(benchmark::State& state) {
    BenchDatabase db;
    if (!db.store()) return state.SkipWithError("could not open the database");
    // A realistic table: the per-level keys of every level plus the settings.
    for (int n = 1; n <= 60; ++n) db.store()->SetInt("IsUnlockedMap" + std::to_string(n), 1);
    db.store()->SetInt("PlayingMap", 12);
    for (auto _ : state) benchmark::DoNotOptimize(db.store()->GetInt("PlayingMap", 1));
}
BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
