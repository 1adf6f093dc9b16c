/*
 * Opens the progress database and always hands back a usable store, whatever state the file is in.
 * A damaged or foreign file is moved aside and the open is repeated once. A file that cannot be
 * written leads to a FallbackStore filled with what can be read and given a way to reopen the
 * file. The remaining failures get an empty in-memory store that does not try the disk again.
 */
#include "save/progress_store.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "save/fallback_store.h"
#include "save/sqlite_key_value_store.h"

namespace save {
namespace fs = std::filesystem;
namespace {

// Kept short because a retry runs inside an ordinary write, and the caller waits for it.
constexpr int kRetryBusyTimeoutMs = 100;

// Without `reopen` the store stays in memory for the whole run.
std::unique_ptr<FallbackStore> InMemory(const std::string& dataDir, const std::string& reason,
                                        FallbackStore::Opener reopen = {}) {
    engine::Log::Error("progress store: cannot write to " + dataDir + " (" + reason +
                       "); progress is kept in memory for this run only");
    return std::make_unique<FallbackStore>(std::move(reopen));
}

// As InMemory, starting from what can still be read of the file.
std::unique_ptr<FallbackStore> InMemoryFrom(const std::string& dataDir, const fs::path& file,
                                            const std::string& reason) {
    // Tried again at every write, so it must not wait long for a lock.
    auto reopen = [path = file.string()]() -> std::unique_ptr<SqliteKeyValueStore> {
        auto opened = SqliteKeyValueStore::Open(path, kRetryBusyTimeoutMs);
        // Any failure keeps the run in memory, a damaged file included; moving files aside is left
        // to OpenProgressStore.
        if (!opened.store) return nullptr;
        // This store now serves the rest of the run, so it gets the normal lock wait back.
        opened.store->SetBusyTimeout(SqliteKeyValueStore::kDefaultBusyTimeoutMs);
        return std::move(opened.store);
    };
    auto store = InMemory(dataDir, reason, std::move(reopen));
    const auto read = SqliteKeyValueStore::ReadOnly(file.string());
    if (!read.ok) {
        // symlink_status looks at the link itself, not at its target. A missing file has nothing
        // to read and gets no warning.
        std::error_code ec;
        const auto status = fs::symlink_status(file, ec);
        if (fs::exists(status) && !fs::is_symlink(status))  // a link was named already
            engine::Log::Warning("progress store: could not read " + file.string() + ": " +
                                 read.reason);
        return store;
    }
    // Load, unlike SetInt, does not mark a value as set in this run, so it is not written back
    // when the file opens again.
    for (const auto& [key, value] : read.entries) store->Load(key, value);
    engine::Log::Info("progress store: read " + std::to_string(read.entries.size()) +
                      " saved values from " + file.string());
    return store;
}

// Picks a name no file has yet: the timestamp, then -2, -3, ... on a clash.
fs::path AsideName(const fs::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        file.string() + ".corrupt-" +
        CorruptFileTimestamp(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    fs::path candidate = base;
    std::error_code ec;
    // The journal's name must be free as well, because rename replaces an existing file. If the
    // plain timestamp name is taken, the next tries end in -2 and -3.
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the file and its journal companions aside; false when any of them
// stays (starting fresh would then overwrite the file or replay its journal).
bool MoveAside(const fs::path& file, const fs::path& aside, std::string* error) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        *error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, aside.string() + suffix, ec);
        if (ec) {
            // A journal left behind would be replayed into the fresh file.
            *error = companion.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

std::string CorruptFileTimestamp(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // UTC keeps the name independent of the player's time zone; 0 gives "19700101T000000Z".
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::unique_ptr<engine::KeyValueStore> OpenProgressStore(const std::string& dataDir) {
    // An empty path would otherwise put progress.db in the current working directory.
    if (dataDir.empty()) return InMemory("(no data directory)", "no home directory is known");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return InMemory(dataDir, ec.message());
    const fs::path file = fs::path(dataDir) / kProgressFileName;

    auto opened = SqliteKeyValueStore::Open(file.string());
    if (opened.status == SqliteKeyValueStore::OpenStatus::NotADatabase) {
        const fs::path aside = AsideName(file);
        std::string moveError;
        // Fresh progress starts only after the move has succeeded, so a damaged file is not
        // written over.
        if (!MoveAside(file, aside, &moveError))
            return InMemory(dataDir, file.string() + " is damaged (" + opened.reason +
                                         ") and could not be moved aside: " + moveError);
        engine::Log::Error("progress store: " + file.string() + " was damaged (" + opened.reason +
                           "); moved it to " + aside.string() + " and started fresh progress");
        // The path is free now, so this creates a new database. Its result goes through the same
        // checks below as a first open.
        opened = SqliteKeyValueStore::Open(file.string());
    }
    if (opened.status == SqliteKeyValueStore::OpenStatus::Unwritable)
        return InMemoryFrom(dataDir, file, opened.reason);
    // A second open that again reports damage ends here, so at most one file is moved aside per
    // start.
    if (opened.status != SqliteKeyValueStore::OpenStatus::Ok)
        return InMemory(dataDir, opened.reason);
    engine::Log::Info("progress store: " + file.string());
    return std::move(opened.store);
}

}  // namespace save
