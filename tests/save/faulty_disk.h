// A file system for SQLite over the real one, for tests: its writes can be
// made to fail as on a full disk, it counts syncs, and it can kill the
// process at a chosen sync. While one exists it is SQLite's default, so every
// connection opened meanwhile (the game's store too) goes through it.
#pragma once

namespace save_test {

class FaultyDisk {
  public:
    FaultyDisk();
    ~FaultyDisk();  // close every connection opened through it first
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Every write fails with SQLITE_FULL while the disk is full.
    void SetFull(bool full);
    // Syncs asked for since it was made.
    int Syncs() const;
    // The process dies by SIGKILL at the n-th sync from now, before it.
    void KillAtSync(int n);
};

}  // namespace save_test
