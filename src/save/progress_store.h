// Opens the store behind engine::PlayerPrefs() for a run of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/key_value_store.h"

namespace save {

inline constexpr const char* kProgressFileName = "progress.db";

// The SQLite store in `dataDir`/progress.db, creating the directory when
// missing. A file that is not a sound database is moved aside as
// progress.db.corrupt-<UTC time> (with its -wal and -shm) and a fresh one
// started; so is an SQLite file of another program. When the file cannot be
// written (a full disk, read-only, a symbolic link, which is never followed)
// the game plays on in memory from what could be read, and the file is tried
// again at each write and at the end (save::FallbackStore). Every such fault
// leaves one error line in the log.
// At start-up:
//   auto store = save::OpenProgressStore(save::ResolveDataDirectory(dataDirFlag));
//   engine::SetPlayerPrefs(store.get());  // and keep `store` for the whole run
std::unique_ptr<engine::KeyValueStore> OpenProgressStore(const std::string& dataDir);

// "20261222T193000Z" for the given moment; the suffix of a moved-aside file.
std::string CorruptFileTimestamp(std::int64_t unixSeconds);

}  // namespace save
