#include "services/desktop_providers.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/file_access.h"
#include "engine/json_text.h"
#include "engine/log.h"

extern char** environ;

namespace services {
namespace {

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The formatted time takes 20 characters and a terminator, so it fits with room to spare.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

// --- analytics ---------------------------------------------------------------

LocalAnalytics::LocalAnalytics(std::string dataDirectory, bool enabled)
    : dataDirectory_(std::move(dataDirectory)), enabled_(enabled) {}

std::string LocalAnalytics::filePath() const {
    return (std::filesystem::path(dataDirectory_) / "analytics.jsonl").string();
}

void LocalAnalytics::LogEvent(const std::string& name) {
    if (!enabled_) return;
    const nlohmann::json line = {{"time", UtcTimestamp()}, {"event", name}};
    std::lock_guard lock(mutex_);
    std::string why;
    engine::MakePrivateDirectory(dataDirectory_, &why);
    // Never through a link planted in the folder: the line goes nowhere else.
    std::FILE* out = engine::OpenForAppend(filePath(), &why);
    const std::string text = line.dump() + "\n";
    const bool written = out && std::fputs(text.c_str(), out) >= 0;
    if (out && std::fclose(out) != 0 && written) why = filePath() + ": could not be written";
    if ((!out || !written) && !refused_) {
        refused_ = true;  // one line a run
        engine::Log::Warning("Analytics: could not append to " + filePath() +
                             (why.empty() ? std::string() : " (" + why + ")"));
    }
#ifdef __EMSCRIPTEN__
    std::printf("crease: analytics: %s\n", line.dump().c_str());  // the browser's console
#endif
}

// --- dependency check --------------------------------------------------------

namespace {

// Awaited workers share one group, so that waiting for the dependency check
// also waits for the fetch it starts (whose completion needs the lock the
// check's completion holds while it starts it).
WorkerThreads& AwaitedWorkers() {
    static WorkerThreads workers;
    return workers;
}

// Awaited mode puts the work of separate objects into the shared group; otherwise each object
// keeps to its own threads.
WorkerThreads& WorkersFor(WorkerThreads& own) {
    return WorkersAwaited() ? AwaitedWorkers() : own;
}

}  // namespace

// The callback runs on a worker thread, not the caller's. In awaited mode the call returns only
// after it has run.
void DesktopServiceLibrary::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    WorkersFor(threads_).Start([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
    if (WorkersAwaited()) AwaitedWorkers().JoinAll();
}

// Both groups are joined, since the work may have gone to either one.
void DesktopServiceLibrary::Drain() {
    threads_.JoinAll();
    AwaitedWorkers().JoinAll();
}

// --- remote configuration ----------------------------------------------------

namespace {
// The file holds a few keys; anything near this size is not one of ours.
constexpr std::size_t kMaxRemoteConfigBytes = std::size_t{1} << 20;
}  // namespace

struct FileRemoteConfig::Values {
    nlohmann::json fetched;
    // Starts as an empty object rather than null, so activeValues gives an object even before the
    // first activation.
    nlohmann::json active = nlohmann::json::object();
};

FileRemoteConfig::FileRemoteConfig(std::string dataDirectory)
    : dataDirectory_(std::move(dataDirectory)), values_(std::make_unique<Values>()) {}

// The fetch workers hold a plain `this`, so they must end before the members are destroyed.
FileRemoteConfig::~FileRemoteConfig() {
    Drain();
}

void FileRemoteConfig::Fetch(std::chrono::seconds, std::function<void(TaskState)> continuation) {
    {
        std::lock_guard lock(mutex_);
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    WorkersFor(threads_).Start([this, continuation = std::move(continuation)] {
        const std::filesystem::path file =
            std::filesystem::path(dataDirectory_) / "remote-config.json";
        nlohmann::json values;
        // A regular file of a sensible size only: a FIFO would hold the
        // worker (and a run waiting for it) for ever, a huge file the memory.
        const engine::FileRead read = engine::ReadRegularFile(file.string(), kMaxRemoteConfigBytes);
        if (read.ok)
            values = engine::ParseJsonText(read.bytes);
        else if (!read.missing)
            engine::Log::Warning("remote configuration: " + read.error);
        const bool ok = values.is_object();
        const TaskState state = ok ? TaskState::Completed : TaskState::Faulted;
        {
            std::lock_guard lock(mutex_);
            if (ok) {
                values_->fetched = std::move(values);
                hasFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
            } else {
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
            }
        }
        if (continuation) continuation(state);
    });
}

void FileRemoteConfig::Drain() {
    threads_.JoinAll();
    AwaitedWorkers().JoinAll();
}

FetchInfo FileRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

// Each successful fetch can be activated once: the values are moved out and the flag cleared, so a
// second call returns false and leaves the active ones alone.
bool FileRemoteConfig::ActivateFetched() {
    std::lock_guard lock(mutex_);
    if (!hasFetched_) return false;
    values_->active = std::move(values_->fetched);
    hasFetched_ = false;
    return true;
}

nlohmann::json FileRemoteConfig::activeValues() const {
    std::lock_guard lock(mutex_);
    return values_->active;
}

// --- share -------------------------------------------------------------------

bool StartDetached(const std::vector<char*>& argv) {
    // The program runs in a grandchild that init adopts: the game neither
    // waits for the mail program (not even when it ends) nor leaves a zombie,
    // as the child in between exits at once and is reaped here. A pipe that
    // closes on exec tells whether the program started.
    int report[2];
    // A successful exec closes the grandchild's writing end, so the parent reads an end of file; a
    // failed one sends its errno through the pipe first.
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            // A session of its own separates the program from the game's terminal and process
            // group.
            setsid();
            execve(argv[0], argv.data(), environ);
            // Saved before write, which may change errno itself.
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            // _exit rather than exit, so the copied process does not run the game's exit handlers
            // or flush its buffers a second time.
            _exit(127);
        }
        // Tells the parent through the exit status whether the second fork worked, as no
        // grandchild would be there to report it.
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The parent's own writing end has to be closed, or the read below would never see an end of
    // file.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait; only that case is tried again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n = 0;
    while ((n = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // Success needs both a clean exit of the child and an empty pipe. For a program that does not
    // exist, exec fails, the errno arrives and n is the size of an int, so the result is false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

// Returns the first match in the order of PATH, or an empty string when PATH is unset or no entry
// has the program.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

#ifndef __EMSCRIPTEN__  // the browser's share sheet: platform/web/share_sheet.cpp
void XdgShareSheet::Share(const std::string& file, const std::string& subject,
                          const std::string& text) {
    const std::string program = FindOnPath("xdg-email");
    if (program.empty()) {
        engine::Log::Info("Shared picture saved to " + file);
        return;
    }
    // An argument vector, never a shell line: the path has a space in it.
    std::vector<std::string> args = {program, "--subject", subject, "--attach",
                                     file,    "--body",    text};
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay alive and unchanged until
    // StartDetached returns.
    for (std::string& a : args) argv.push_back(a.data());
    // execve finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    if (!StartDetached(argv)) {
        engine::Log::Error("Share: could not start " + program + "; the picture is " + file);
        return;
    }
}
#endif

// --- social ------------------------------------------------------------------

void DesktopSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    initialized_ = true;  // nothing to start
    // Runs before Init returns, on the caller's thread, so the caller must be ready for it by
    // then.
    if (onInitComplete) onInitComplete();
}

void DesktopSocial::ActivateApp() {
    ++activations_;
    engine::Log::Info("Social start: app activation recorded");
}

}  // namespace services
