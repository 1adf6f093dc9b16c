/*
 * Gives the save tests their fixtures and a view of the files from outside the store. TempDir and
 * InstalledPrefs tie a directory and the global prefs pointer to a scope. A test declares the
 * directory, then the store, then the installed prefs, so that destruction undoes them in the
 * reverse order.
 */
#include "save_test_support.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/services.h"

namespace save_test {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "crease-save-test-XXXXXX").string();
    // mkdtemp replaces the trailing X's in place, so it needs a writable buffer, and `pattern`
    // holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

InstalledPrefs::InstalledPrefs(engine::KeyValueStore& store) {
    engine::SetPlayerPrefs(&store);
}
InstalledPrefs::~InstalledPrefs() {
    // Resets to null rather than to the previous store, so two of these must not be nested.
    engine::SetPlayerPrefs(nullptr);
}

std::vector<std::string> QueryColumn(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Without SQLITE_OPEN_CREATE a missing file gives no rows instead of a new empty database.
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

std::vector<std::string> FileNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace save_test
