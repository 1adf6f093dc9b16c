// Makes the saved progress durable in the browser. The data folder lives in
// memory and is copied to the page's IndexedDB (emscripten's IDBFS): SQLite
// syncs a file at every commit, and that sync starts the copy, so no commit
// waits longer than one copy for the disk (the page counts the commits
// IndexedDB has confirmed). The frame callback never waits for it; while the
// copies fail, commits fail (page/store.js). The page also copies when the tab
// is hidden or closed.
#include <emscripten.h>
#include <emscripten/threading.h>
#include <sqlite3.h>

#include <array>

namespace {

// A VFS that is the default one with its files' sync extended by the copy.
// The default VFS gives the database one set of file methods and its journals
// another (without locks): each set is copied once, its sync replaced.
sqlite3_vfs g_vfs;
int (*g_baseOpen)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*) = nullptr;
struct WrappedMethods {
    const sqlite3_io_methods* base = nullptr;
    sqlite3_io_methods wrapped{};
};
std::array<WrappedMethods, 4> g_methods;
int g_syncs = 0;

const sqlite3_io_methods* BaseOf(const sqlite3_file* file) {
    for (const WrappedMethods& m : g_methods)
        if (file->pMethods == &m.wrapped) return m.base;
    return nullptr;
}

int SyncAndCopy(sqlite3_file* file, int flags) {
    // While the copies to IndexedDB fail, a commit fails as on a full disk:
    // the store keeps its values in memory and says so, instead of taking
    // them for saved. (The page tries a copy again now and then.)
    if (emscripten_is_main_browser_thread() &&
        !EM_ASM_INT(return Module.creaseStoreCommitAllowed ? Module.creaseStoreCommitAllowed() : 1;))
        return SQLITE_IOERR_FSYNC;
    const int rc = BaseOf(file)->xSync(file, flags);
    if (rc != SQLITE_OK) return rc;
    ++g_syncs;
    // The store is used from the page's thread; a worker's sync is passed on to it.
    if (emscripten_is_main_browser_thread())
        EM_ASM(if (Module.creaseStoreWritten) Module.creaseStoreWritten(););
    else
        MAIN_THREAD_ASYNC_EM_ASM(if (Module.creaseStoreWritten) Module.creaseStoreWritten(););
    return rc;
}

int OpenFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int rc = g_baseOpen(base, name, file, flags, out);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    for (WrappedMethods& m : g_methods) {
        if (!m.base) {
            m.base = file->pMethods;
            m.wrapped = *file->pMethods;
            m.wrapped.xSync = SyncAndCopy;
        }
        if (m.base == file->pMethods) {
            file->pMethods = &m.wrapped;
            return rc;
        }
    }
    EM_ASM(console.warn('crease: a store file is not copied at its commits'););
    return rc;
}

struct RegisterAtStart {
    RegisterAtStart() {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        if (!base) return;
        g_vfs = *base;
        g_vfs.zName = "crease-web";
        g_vfs.pAppData = base;
        g_baseOpen = base->xOpen;
        g_vfs.xOpen = OpenFile;
        sqlite3_vfs_register(&g_vfs, 1);
    }
} g_register;

}  // namespace

// Exported (so that this file is always linked): whether commits reach the page.
extern "C" EMSCRIPTEN_KEEPALIVE int crease_store_sync_installed() {
    return g_baseOpen != nullptr;
}

// How many syncs of the store's files started a copy.
extern "C" EMSCRIPTEN_KEEPALIVE int crease_store_syncs() {
    return g_syncs;
}
