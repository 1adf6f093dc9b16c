#include "save/progress_store.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "save/fallback_store.h"
#include "engine/file_access.h"
#include "save/sqlite_key_value_store.h"
#include "save/wal_check.h"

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
        if (!opened.store) return nullptr;
        opened.store->SetBusyTimeout(SqliteKeyValueStore::kDefaultBusyTimeoutMs);
        return std::move(opened.store);
    };
    auto store = InMemory(dataDir, reason, std::move(reopen));
    const auto read = SqliteKeyValueStore::ReadOnly(file.string());
    if (!read.ok) {
        std::error_code ec;
        const auto status = fs::symlink_status(file, ec);
        if (fs::exists(status) && !fs::is_symlink(status)) {  // a link was named already
            engine::Log::Warning("progress store: could not read " + file.string() + ": " +
                                 read.reason + "; once it can be, its progress is merged with this run's");
            store->MergeWhenReopened();
        }
        return store;
    }
    for (const auto& [key, value] : read.entries) store->Load(key, value);
    engine::Log::Info("progress store: read " + std::to_string(read.entries.size()) +
                      " saved values from " + file.string());
    return store;
}

std::int64_t UnixNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

// Picks a name no file has yet: the timestamp, then -2, -3, ... on a clash.
fs::path AsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + CorruptFileTimestamp(UnixNow());
    fs::path candidate = base;
    std::error_code ec;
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

namespace {

// A journal found damaged before SQLite opens the file (which drops its
// unreadable frames and, at the next save, writes over them) is copied
// first, so its bytes are kept for a closer look.
struct DamagedJournal {
    std::string damage;  // empty: the journal is sound
    fs::path copy;
    std::string copyError;

    explicit DamagedJournal(const fs::path& file) {
        const std::string wal = file.string() + "-wal";
        if (JournalInUse(file.string() + "-shm")) return;  // another game is writing it
        damage = WalDamage(wal);
        if (damage.empty()) return;
        copy = wal + ".damaged-" + CorruptFileTimestamp(UnixNow());
        std::error_code ec;
        fs::copy_file(wal, copy, fs::copy_options::skip_existing, ec);
        if (!ec)  // the copy takes the journal's mode: it is the player's alone
            fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
        if (ec) copyError = ec.message();
    }
    // The file itself was moved aside, its journal with it: the copy is not needed.
    void Forget() {
        std::error_code ec;
        if (!damage.empty() && copyError.empty()) fs::remove(copy, ec);
        damage.clear();
    }
    void Report(const fs::path& file) const {
        if (damage.empty()) return;
        engine::Log::Error("progress store: the journal of the latest saves, " + file.string() +
                           "-wal, is damaged (" + damage + "); the saves before it are read" +
                           (copyError.empty() ? "; a copy of it is kept as " + copy.string()
                                              : " (no copy of it could be kept: " + copyError + ")"));
    }
};

}  // namespace

std::unique_ptr<engine::KeyValueStore> OpenProgressStore(const std::string& dataDir) {
    if (dataDir.empty()) return InMemory("(no data directory)", "no home directory is known");
    std::string dirError;
    if (!engine::MakePrivateDirectory(dataDir, &dirError)) return InMemory(dataDir, dirError);
    const fs::path file = fs::path(dataDir) / kProgressFileName;
    if (std::string tooLong = SqliteKeyValueStore::PathProblem(file.string()); !tooLong.empty())
        return InMemory(dataDir, file.string().substr(0, 60) + "... cannot be opened: " + tooLong);

    DamagedJournal journal(file);
    engine::StoreWarning warning = engine::StoreWarning::None;
    auto opened = SqliteKeyValueStore::Open(file.string());
    if (opened.status == SqliteKeyValueStore::OpenStatus::NotADatabase) {
        journal.Forget();
    } else if (!journal.damage.empty()) {
        journal.Report(file);
        warning = engine::StoreWarning::RecentProgressUnreadable;
    }
    std::vector<std::pair<std::string, std::int32_t>> recovered;
    std::string recoveredText;
    if (opened.status == SqliteKeyValueStore::OpenStatus::NotADatabase) {
        // What still reads is taken before the file is moved aside.
        const auto salvage = SqliteKeyValueStore::Salvage(file.string());
        recovered = salvage.entries;
        const fs::path aside = AsideName(file);
        std::string moveError;
        if (!MoveAside(file, aside, &moveError)) {
            auto store = InMemory(dataDir, file.string() + " is damaged (" + opened.reason +
                                               ") and could not be moved aside: " + moveError);
            for (const auto& [key, value] : recovered) store->Load(key, value);
            store->SetStartWarning(recovered.empty() ? engine::StoreWarning::ProgressNotRecovered
                                                     : engine::StoreWarning::ProgressRecovered);
            return store;
        }
        recoveredText = recovered.empty()
                            ? std::string("nothing of it could be read; started fresh progress")
                            : "recovered " + std::to_string(recovered.size()) + " values" +
                                  (salvage.whole ? "" : " (the rest could not be read)");
        engine::Log::Error("progress store: " + file.string() + " was damaged (" + opened.reason +
                           "); moved it to " + aside.string() + "; " + recoveredText);
        warning = recovered.empty() ? engine::StoreWarning::ProgressNotRecovered
                                    : engine::StoreWarning::ProgressRecovered;
        opened = SqliteKeyValueStore::Open(file.string());
    }
    std::unique_ptr<engine::KeyValueStore> store;
    if (opened.status == SqliteKeyValueStore::OpenStatus::Unwritable) {
        auto fallback = InMemoryFrom(dataDir, file, opened.reason);
        for (const auto& [key, value] : recovered) fallback->SetInt(key, value);
        store = std::move(fallback);
    } else if (opened.status != SqliteKeyValueStore::OpenStatus::Ok) {
        store = InMemory(dataDir, opened.reason);
        for (const auto& [key, value] : recovered) store->SetInt(key, value);
    } else {
        store = std::move(opened.store);
        if (!recovered.empty()) {
            const engine::KeyValueBatch batch(*store);
            for (const auto& [key, value] : recovered) store->SetInt(key, value);
        }
        engine::Log::Info("progress store: " + file.string());
    }
    store->SetStartWarning(warning);
    return store;
}

}  // namespace save
