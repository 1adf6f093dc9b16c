/*
 * Reads, replaces and appends to files through POSIX descriptors, and makes the folders they live
 * in. Reading and appending open without blocking, judge the opened descriptor by its type, and
 * only then go back to blocking use; replacing fills a new file and renames it into place.
 * Failures come back as one line of text, mostly worded from errno. Nothing is kept between calls
 * but a per-thread random generator for temporary names and the process's umask.
 */
#include "engine/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace engine {
namespace {

std::string Why(const std::string& path, int error) {
    // An open with O_NOFOLLOW reports a link at the end of the path as ELOOP, which strerror would
    // word as too many levels of links.
    if (error == ELOOP) return path + " is a symbolic link; it is not followed";
    return path + ": " + std::strerror(error);
}

// The shifts round down: 1536 bytes reads "1 KB".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20)) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// Regular files only; the reason otherwise.
std::string NotRegular(const std::string& path, int fd) {
    struct stat st {};
    // Asks the descriptor, not the path, so the answer holds for the file actually opened even if
    // the name is changed meanwhile.
    if (fstat(fd, &st) != 0) return Why(path, errno);
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return path + " is a folder";
    if (S_ISFIFO(st.st_mode)) return path + " is a FIFO, not a regular file";
    return path + " is not a regular file";
}

// The descriptor goes back to blocking reads and writes once it is known to
// be a regular file (for which the flag means nothing anyway).
void Blocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// One write may take only part of the bytes, so each goes on from `done`. On false, errno is still
// that of the failed write for the caller to report.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    FileRead out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.missing = errno == ENOENT;
        if (!out.missing) out.error = Why(path, errno);
        return out;
    }
    if (std::string why = NotRegular(path, fd); !why.empty()) {
        out.error = std::move(why);
        ::close(fd);
        return out;
    }
    Blocking(fd);
    struct stat st {};
    fstat(fd, &st);
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.error = path + " is " + SizeText(static_cast<std::size_t>(st.st_size)) +
                    ", more than the " + SizeText(maxBytes) + " it may hold; it is not read";
        ::close(fd);
        return out;
    }
    // The size may change while it is read: never more than the cap.
    out.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // A full buffer grows before the next read, since a read of zero bytes would look like the
        // end of the file. It stops at one byte past the cap, which is enough to tell that the
        // file grew too big. With a cap of 10000 and a 6000-byte file, the buffer grows to 10001;
        // the next read gives 0 and 6000 bytes are kept, or the file has grown and `got` may reach
        // 10001, which is refused below.
        if (got == out.bytes.size()) {
            if (out.bytes.size() > maxBytes) break;
            out.bytes.resize(std::min(maxBytes + 1, out.bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = Why(path, errno);
            ::close(fd);
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        out.bytes.clear();
        out.error = path + " grew past the " + SizeText(maxBytes) + " it may hold; it is not read";
        return out;
    }
    out.bytes.resize(got);
    out.ok = true;
    return out;
}

bool MakePrivateDirectory(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no folder given";
        return false;
    }
    // Each missing folder on the way is made 0700, as the base folders of
    // the freedesktop layout are meant to be.
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        // For "/home/a/b" this is "/home", then "/home/a", then the whole path; the search starts
        // at 1 to pass over the root's slash.
        const std::string part = at == std::string::npos ? path : path.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = Why(part, errno);
            return false;
        }
        if (at == std::string::npos) break;
    }
    struct stat st {};
    // EEXIST was accepted above for anything bearing the name, so a plain file at `path` is caught
    // only here.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = path + " is not a folder";
        return false;
    }
    // A folder an earlier version left open to all is closed to others (a
    // folder the player made read-only stays so); one the player does not
    // own is left as it is.
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(path.c_str(), st.st_mode & 0700);
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error) {
    static thread_local std::mt19937 random{std::random_device{}()};
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = path + ".new-" + std::to_string(random() % 1000000);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; other errors would come again.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (error) *error = Why(temporary, errno);
        return false;
    }
    // The bytes reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close may change errno.
    const int writeError = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = Why(written ? path : temporary, written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::FILE* OpenForAppend(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = Why(path, errno);
        return nullptr;
    }
    if (std::string why = NotRegular(path, fd); !why.empty()) {
        if (error) *error = std::move(why);
        ::close(fd);
        return nullptr;
    }
    Blocking(fd);
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) {
        if (error) *error = Why(path, errno);
        ::close(fd);
    }
    return file;
}

// Holds for the whole process and clears the group and other bits of modes asked for at creation:
// 0666 becomes 0600. Files that already exist keep their modes.
void KeepNewFilesPrivate() {
    ::umask(077);
}

}  // namespace engine
