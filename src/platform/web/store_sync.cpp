// Makes the saved progress durable in the browser. The data folder lives in
// memory and is copied to the page's IndexedDB (emscripten's IDBFS): SQLite
// syncs a file at every commit, and that sync starts the copy, so no commit
// waits longer than one copy for the disk. The page also copies when the tab
// is hidden or closed.
#include <emscripten.h>
#include <emscripten/threading.h>
#include <sqlite3.h>

namespace {

// A VFS that is the default one with its files' sync extended by the copy.
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
const sqlite3_io_methods* g_baseMethods = nullptr;
int (*g_baseOpen)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*) = nullptr;

int SyncAndCopy(sqlite3_file* file, int flags) {
    const int rc = g_baseMethods->xSync(file, flags);
    if (rc == SQLITE_OK)
        MAIN_THREAD_ASYNC_EM_ASM(if (Module.creaseStoreWritten) Module.creaseStoreWritten(););
    return rc;
}

int OpenFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int rc = g_baseOpen(base, name, file, flags, out);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    // One default VFS, one set of methods: copied once, with the sync replaced.
    if (!g_baseMethods) {
        g_baseMethods = file->pMethods;
        g_methods = *file->pMethods;
        g_methods.xSync = SyncAndCopy;
    }
    if (file->pMethods == g_baseMethods) file->pMethods = &g_methods;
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
