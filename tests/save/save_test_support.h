// Shared helpers of the save tests: throwaway directories, installing a store
// as the game's prefs, and direct SQL on a database file.
#pragma once

#include <string>
#include <vector>

#include "engine/key_value_store.h"

namespace save_test {

// A fresh directory under /tmp, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Makes `store` the game's engine::PlayerPrefs() until destroyed.
class InstalledPrefs {
  public:
    explicit InstalledPrefs(engine::KeyValueStore& store);
    ~InstalledPrefs();
    InstalledPrefs(const InstalledPrefs&) = delete;
    InstalledPrefs& operator=(const InstalledPrefs&) = delete;
};

// First column of every row of `sql`, run on its own connection to `dbPath`.
std::vector<std::string> QueryColumn(const std::string& dbPath, const std::string& sql);

// Names of the files in `dir`, sorted.
std::vector<std::string> FileNames(const std::string& dir);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace save_test
