/*
 * Keeps one pointer to the back end's late files, atomic because any thread may ask; while it is
 * null, each file counts as arrived.
 */
#include "engine/late_files.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<LateFiles*> g_lateFiles{nullptr};
}  // namespace

void SetLateFiles(LateFiles* files) {
    g_lateFiles.store(files);
}

bool FileArrived(const std::string& path) {
    LateFiles* files = g_lateFiles.load();
    return !files || files->Arrived(path);
}

void HurryFile(const std::string& path) {
    if (LateFiles* files = g_lateFiles.load(); files && !files->Arrived(path)) files->Hurry(path);
}

}  // namespace engine
