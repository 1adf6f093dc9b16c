// Reads an SQLite write-ahead journal the way SQLite replays it, to tell a
// journal that was damaged (its saves silently skipped) from one that merely
// ends in an unfinished write.
#pragma once

#include <string>

namespace save {

// Empty when the journal at `walPath` is missing, empty or sound; else what
// is wrong with it, for the log. Reads at most the first `maxBytes`.
std::string WalDamage(const std::string& walPath, std::size_t maxBytes = std::size_t{64} << 20);

// True while another process has the database open: its journal is being
// written and is not to be judged. `shmPath` is the database's "-shm" file.
bool JournalInUse(const std::string& shmPath);

}  // namespace save
