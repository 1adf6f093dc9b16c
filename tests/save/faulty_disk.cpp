/*
 * Registers a copy of SQLite's default VFS as the new default, in which opening a file wraps the
 * real file in one whose methods forward to it. Writes and syncs first look at the globals g_full
 * and g_killAt, which the FaultyDisk methods set, so a change reaches connections that are already
 * open. That state is shared by the whole process, so a second FaultyDisk is refused while one
 * lives. Connections must be closed before it goes, as their files depend on it.
 */
#include "faulty_disk.h"

#include <signal.h>
#include <sqlite3.h>

#include <stdexcept>

namespace save_test {
namespace {

// SQLite knows only the sqlite3_file pointer, so base must stay first for the cast in Real to
// work.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;  // lies right after this header
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
bool g_full = false;
int g_syncs = 0;
int g_killAt = 0;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Refused before the real file is touched, so no part of the write lands. Reads, truncations
    // and syncs still go through.
    if (g_full) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Only one of these two lines counts a given sync. After KillAtSync(3) two syncs pass and the
    // third kills the process before its data is forced to disk.
    if (g_killAt > 0 && ++g_syncs == g_killAt) raise(SIGKILL);
    if (g_killAt == 0) ++g_syncs;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* pointer) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, pointer);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    // A failed open may leave this unset. SQLite calls xClose even after a failed open if the
    // methods are set, so null must be passed on to the wrapper.
    faulty->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, faulty->real, flags, outFlags);
    faulty->base.pMethods = faulty->real->pMethods ? &g_methods : nullptr;
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    if (g_real) throw std::logic_error("one FaultyDisk at a time");
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real || g_real->iVersion < 1) throw std::runtime_error("no default SQLite VFS");
    g_vfs = *g_real;
    g_vfs.zName = "crease-faulty-disk";
    g_vfs.pNext = nullptr;
    // SQLite allocates this many bytes per file: the header and, right behind it, the real VFS's
    // own structure.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_methods = sqlite3_io_methods{3,        Close,    Read,        Write,    Truncate,
                                   Sync,     FileSize, Lock,        Unlock,   CheckReservedLock,
                                   FileControl, SectorSize, DeviceCharacteristics, ShmMap,
                                   ShmLock,  ShmBarrier, ShmUnmap,  Fetch,    Unfetch};
    g_full = false;
    g_syncs = 0;
    g_killAt = 0;
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&g_vfs);
    // Registering it again with 1 makes the real VFS the default once more; clearing g_real lets
    // another FaultyDisk be made.
    sqlite3_vfs_register(g_real, 1);
    g_real = nullptr;
}

void FaultyDisk::SetFull(bool full) {
    g_full = full;
}
int FaultyDisk::Syncs() const {
    return g_syncs;
}
void FaultyDisk::KillAtSync(int n) {
    // Counting starts again here, for Syncs() too; n = 0 switches the kill off.
    g_syncs = 0;
    g_killAt = n;
}

}  // namespace save_test
