// Opening the game's own files safely: what it writes is never written
// through a symbolic link planted in its folders, what it reads is only ever
// a regular file (a FIFO would block the open, a device would never end)
// and never more than a size fitting what the file holds, and its folders
// and new files are the player's alone.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace engine {

struct FileRead {
    bool ok = false;
    std::string bytes;
    std::string error;  // one line: why it was not read; empty for a missing file
    bool missing = false;
};

// The whole of the regular file at `path`, refused past `maxBytes`. A FIFO,
// a device or a folder is refused without blocking.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Creates `path` (and missing parents) readable by the player alone, and
// makes an existing folder so. False, with the reason, when it cannot be made.
bool MakePrivateDirectory(const std::string& path, std::string* error);

// Replaces the file at `path` whole: written to a new temporary file beside
// it, then renamed over it, so a crash leaves the old or the new file and a
// link at `path` is replaced, never followed. The file is the player's alone.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error);

// Opens `path` for appending (created the player's alone), refusing a link
// or anything but a regular file without blocking. nullptr, with the reason.
std::FILE* OpenForAppend(const std::string& path, std::string* error);

// New files the process creates (SQLite's among them) are the player's alone.
void KeepNewFilesPrivate();

}  // namespace engine
