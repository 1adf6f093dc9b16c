// The game's files that arrive after it started: the page fetches the
// levels' pictures that are not in its packed data (page/late_files.js),
// writes each into the game's files, and says so here. Until then the game
// waits for the ones it needs (engine/late_files.h).
#include "engine/late_files.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace {

std::string Normal(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

class PageFetchedFiles final : public engine::LateFiles {
  public:
    void Expect(const std::string& path) {
        const std::lock_guard lock(mutex_);
        pending_.insert(Normal(path));
    }
    void Came(const std::string& path) {
        const std::lock_guard lock(mutex_);
        pending_.erase(Normal(path));
    }
    bool Arrived(const std::string& path) override {
        const std::lock_guard lock(mutex_);
        return !pending_.contains(Normal(path));
    }
    void Hurry(const std::string& path) override {
        const std::string wanted = Normal(path);
        {
            const std::lock_guard lock(mutex_);
            if (wanted == lastHurried_ || !pending_.contains(wanted)) return;
            lastHurried_ = wanted;
        }
        MAIN_THREAD_EM_ASM(
            { if (Module.creaseLateFiles) Module.creaseLateFiles.hurry(UTF8ToString($0)); },
            wanted.c_str());
    }

  private:
    std::mutex mutex_;
    std::set<std::string> pending_;
    std::string lastHurried_;  // asked once is enough until another is wanted
};

PageFetchedFiles g_files;

struct StartAtLoad {
    StartAtLoad() {
        if (!emscripten_is_main_browser_thread()) return;
        engine::SetLateFiles(&g_files);
        EM_ASM({ if (Module.creaseLateFiles) Module.creaseLateFiles.start(); });
    }
} g_start;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void crease_late_file_expected(const char* path) {
    g_files.Expect(path);
}
EMSCRIPTEN_KEEPALIVE void crease_late_file_arrived(const char* path) {
    g_files.Came(path);
}
}
