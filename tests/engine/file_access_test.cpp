// The game's own files: nothing is written through a planted link, nothing
// but a regular file of a sensible size is read, a FIFO never blocks, and
// what the game makes is the player's alone.
#include "engine/file_access.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/thread_start.h"

namespace fs = std::filesystem;

namespace {

// A new folder of its own for each object, deleted with it, so tests cannot meet each other's
// files. Tests with planted links use a second one as the place outside.
class Folder {
  public:
    Folder() {
        // A writable array, because mkdtemp puts the real name over the X's in place.
        char name[] = "/tmp/crease-files-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~Folder() {
        // With an error code the removal does not throw from the destructor. Links are removed
        // themselves and not followed, so the files they point to stay.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Follows links, and gives an empty string for a file that cannot be opened.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next step looks at it.
    std::ofstream(path, std::ios::binary) << text;
}
// Uses lstat so that a link is reported as a link; stat would describe its target, and a link left
// in place could pass for a regular file.
mode_t Mode(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode;
}

TEST(ReadRegularFile, RefusesWhatIsNotAPlainFileOfASensibleSize) {
    Folder dir;
    // Nothing ever opens the other end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    Write(dir.File("big"), std::string(2000, 'x'));
    Write(dir.File("small"), "{}");
    fs::create_directory(dir.File("folder"));
    const struct {
        std::string path;
        bool ok;
        const char* said;
    } cases[] = {
        {dir.File("fifo"), false, "is a FIFO"},  // returns at once, never blocks
        {dir.File("big"), false, "more than the 1 KB"},
        {"/dev/zero", false, "not a regular file"},
        {dir.File("folder"), false, "is a folder"},
        {dir.File("small"), true, ""},
        {dir.File("missing"), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The limit is 1024 bytes, which the 2000-byte file passes and the message calls 1 KB.
        const engine::FileRead read = engine::ReadRegularFile(c.path, 1024);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_NE(read.error.find(c.said), std::string::npos) << read.error;
        // Each message has to fit on a single line of the log.
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
        if (c.ok) {
            EXPECT_EQ(read.bytes, "{}");
        }
    }
    // A file that is not there is told apart from one that was refused, though both have ok false.
    EXPECT_TRUE(engine::ReadRegularFile(dir.File("missing"), 1024).missing);
}

// A link planted in the folder, pointing outside it: the file outside is
// never changed.
TEST(ReplaceFile, ReplacesAPlantedLinkInsteadOfWritingThroughIt) {
    Folder dir, outside;
    Write(outside.File("victim"), "keep me");
    fs::create_symlink(outside.File("victim"), dir.File("window.json"));
    std::string why;
    ASSERT_TRUE(engine::ReplaceFile(dir.File("window.json"), "{\"x\": 1}\n", &why)) << why;
    EXPECT_EQ(Read(outside.File("victim")), "keep me");
    // The name now holds a file of its own, not the link: the link was replaced, while its target
    // kept its text.
    EXPECT_TRUE(S_ISREG(Mode(dir.File("window.json"))));
    EXPECT_EQ(Mode(dir.File("window.json")) & 0777, 0600u);
    EXPECT_EQ(Read(dir.File("window.json")), "{\"x\": 1}\n");
    // A link planted at the old fixed temporary name changes nothing either.
    fs::create_symlink(outside.File("victim"), dir.File("window.json.new"));
    ASSERT_TRUE(engine::ReplaceFile(dir.File("window.json"), "{}\n", &why)) << why;
    EXPECT_EQ(Read(outside.File("victim")), "keep me");
}

TEST(OpenForAppend, RefusesALinkOrAFifoWithOneLine) {
    Folder dir, outside;
    Write(outside.File("victim"), "keep me");
    fs::create_symlink(outside.File("victim"), dir.File("analytics.jsonl"));
    ASSERT_EQ(mkfifo(dir.File("crease.log").c_str(), 0600), 0);
    for (const char* name : {"analytics.jsonl", "crease.log"}) {
        SCOPED_TRACE(name);
        std::string why;
        // Covers two dangers: the link would lead the writing outside the folder, and a FIFO with
        // no reader would block an ordinary open for writing.
        EXPECT_EQ(engine::OpenForAppend(dir.File(name), &why), nullptr);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
    EXPECT_EQ(Read(outside.File("victim")), "keep me");
    std::string why;
    std::FILE* plain = engine::OpenForAppend(dir.File("new.jsonl"), &why);
    ASSERT_NE(plain, nullptr) << why;
    std::fclose(plain);
    EXPECT_EQ(Mode(dir.File("new.jsonl")) & 0777, 0600u);
}

TEST(MakePrivateDirectory, MakesEachMissingFolderThePlayersAlone) {
    Folder dir;
    std::string why;
    ASSERT_TRUE(engine::MakePrivateDirectory(dir.File("a/b/crease"), &why)) << why;
    for (const char* part : {"a", "a/b", "a/b/crease"}) EXPECT_EQ(Mode(dir.File(part)) & 0777, 0700u) << part;
    fs::create_directory(dir.File("open"));
    // Set explicitly, since the mode of a newly created folder depends on the process's umask.
    chmod(dir.File("open").c_str(), 0755);
    ASSERT_TRUE(engine::MakePrivateDirectory(dir.File("open"), &why));
    EXPECT_EQ(Mode(dir.File("open")) & 0777, 0700u);
    chmod(dir.File("open").c_str(), 0555);  // made read-only by the player: stays so
    ASSERT_TRUE(engine::MakePrivateDirectory(dir.File("open"), &why));
    // Only the rights of group and others are taken away: 0755 becomes 0700, but 0555 becomes
    // 0500, with the owner's missing write permission not given back.
    EXPECT_EQ(Mode(dir.File("open")) & 0777, 0500u);
    Write(dir.File("file"), "x");
    // A regular file already has the name, so no folder can be made there and the call must report
    // failure.
    EXPECT_FALSE(engine::MakePrivateDirectory(dir.File("file"), &why));
}

TEST(LogFile, IsNeverOpenedThroughALinkAndCutsLongLines) {
    Folder dir, outside;
    Write(outside.File("victim"), "keep me");
    fs::create_symlink(outside.File("victim"), dir.File("crease.log"));
    engine::Log::SetFile(dir.File("crease.log"));
    engine::Log::Info("a line");
    engine::Log::SetFile("");
    EXPECT_EQ(Read(outside.File("victim")), "keep me");

    engine::Log::Clear();
    engine::Log::SetFile(dir.File("plain.log"));
    // Five million bytes in one line; the line kept in memory and the one in the file must both
    // come out at about two thousand, with a note of how much was cut.
    engine::Log::Info("value: " + std::string(5'000'000, 'v'));
    engine::Log::SetFile("");
    const std::string kept = engine::Log::Lines().back().text;
    EXPECT_LT(kept.size(), 2100u);
    EXPECT_NE(kept.find("more bytes)"), std::string::npos);
    EXPECT_LT(fs::file_size(dir.File("plain.log")), 2200u);
    engine::Log::Clear();
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. That test is
// nested because a compiler without __has_feature could not parse it in the same condition.
#define CREASE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CREASE_SANITIZED 1
#endif
#endif

// Under a small address space no thread can be had: the work runs on the
// caller, nothing aborts.
TEST(ThreadStart, WithNoThreadToBeHadTheWorkRunsOnTheCaller) {
#ifdef CREASE_SANITIZED
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    // The limit holds for a whole process, so it is set in a child and the other tests keep their
    // memory. The child reports by exit code: 0 the work ran, 10 no size could be read, 11 the
    // limit was refused, 12 a thread started, 13 the work did not run.
    const pid_t child = fork();
    if (child == 0) {
        // Room for a little more memory, not for a thread's stack.
        long pages = 0, ignored = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            // The first number is the process's total size in pages, the same address space that
            // RLIMIT_AS limits.
            if (std::fscanf(statm, "%ld %ld", &pages, &ignored) != 2) pages = 0;
            std::fclose(statm);
        }
        if (pages == 0) _exit(10);
        // The present size plus 2 MiB: at 50000 pages of 4096 bytes, 204800000 + 2097152 =
        // 206897152 bytes. A usual thread stack of 8 MiB does not fit in that.
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (2 << 20);
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_AS, &rl) != 0) _exit(11);
        std::atomic<int> ran{0};
        std::thread t = engine::StartOrRunHere([&] { ran = 1; }, "a test");
        // A thread that cannot be joined means none was started, so the work must already have run
        // on this one.
        if (t.joinable()) {
            t.join();
            _exit(12);  // the limit let a thread start: nothing shown
        }
        // _exit leaves without running exit handlers or flushing output buffers copied from the
        // parent, so the child does not print the test runner's output again.
        _exit(ran == 1 ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An uncaught failure to start a thread would abort the child, which shows here as death by a
    // signal and not as an exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "died by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 12) GTEST_SKIP() << "a thread started under the limit here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
