// The level tool keeps its run's files in a folder of its own under $TMPDIR:
// made fresh for every run, gone when the run ends, and never a fixed name in
// /tmp that another user could have made first or that two runs would share.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

std::string LevelsTool() {
    const char* dir = std::getenv("CREASE_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/crease-levels";
}

// What became of the folders made directly in one folder, in order: the
// kernel queues every event, so none is missed however quick the run.
class FolderWatch {
  public:
    explicit FolderWatch(const fs::path& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_DELETE | IN_ONLYDIR), 0);
    }
    ~FolderWatch() { close(fd_); }
    // Each folder's name and what happened to it: "made", "made removed".
    std::map<std::string, std::string> Folders() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if ((e->mask & IN_ISDIR) && e->len > 0) {
                    std::string& history = folders_[e->name];
                    history += history.empty() ? "" : " ";
                    history += (e->mask & IN_CREATE) ? "made" : "removed";
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        return folders_;
    }

  private:
    int fd_;
    std::map<std::string, std::string> folders_;
};

// Starts `crease-levels validate` with TMPDIR set; the run's pid.
pid_t StartValidate(const fs::path& tmp, const fs::path& errFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("TMPDIR", tmp.c_str(), 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen(errFile.c_str(), "w", stderr))
            _exit(126);
        const std::string tool = LevelsTool();
        execl(tool.c_str(), tool.c_str(), "validate", "--assets", CREASE_TEST_ASSETS,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LevelsTool, TwoRunsAtOnceEachMakeAndRemoveAFolderOfTheirOwn) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-levels-tool");
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    FolderWatch watch(tmp);
    const pid_t a = StartValidate(tmp, dir / "a.err");
    const pid_t b = StartValidate(tmp, dir / "b.err");
    EXPECT_EQ(Wait(a), 0) << crease::testing::ReadTextFile(dir / "a.err");
    EXPECT_EQ(Wait(b), 0) << crease::testing::ReadTextFile(dir / "b.err");

    const std::map<std::string, std::string> folders = watch.Folders();
    ASSERT_EQ(folders.size(), 2u) << "one folder for each run";
    for (const auto& [name, history] : folders) {
        EXPECT_EQ(name.rfind("crease-levels-", 0), 0u) << name;
        EXPECT_EQ(history, "made removed") << name;
    }
    EXPECT_TRUE(fs::is_empty(tmp)) << "nothing is left behind";
}

// A link someone made at the name the tool once used in /tmp is neither
// followed nor touched.
TEST(LevelsTool, ALinkAtTheOldSharedNameIsLeftAlone) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-levels-link");
    const fs::path target = dir / "someone-elses";
    fs::create_directories(target);
    const fs::path old = "/tmp/crease-levels";
    std::error_code ec;
    // Another checkout testing at the same moment may hold the name: then its
    // link (or folder) is the one that must stay as it is.
    const bool ours = !fs::exists(fs::symlink_status(old)) &&
                      (fs::create_directory_symlink(target, old, ec), !ec);
    struct stat before {};
    ASSERT_EQ(lstat(old.c_str(), &before), 0);

    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    EXPECT_EQ(Wait(StartValidate(tmp, dir / "run.err")), 0)
        << crease::testing::ReadTextFile(dir / "run.err");

    struct stat after {};
    const bool still = lstat(old.c_str(), &after) == 0;
    // Ours must stay; another checkout's link goes when its own test ends.
    EXPECT_TRUE(still || !ours);
    if (still) {
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    if (ours) {
        EXPECT_TRUE(fs::is_empty(target)) << "nothing written through the link";
        EXPECT_EQ(fs::read_symlink(old), target);
        fs::remove(old, ec);
    }
}

}  // namespace
