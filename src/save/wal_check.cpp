#include "save/wal_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace save {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t Big32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// SQLite's running checksum over 8-byte steps, words in the journal's order.
struct Checksum {
    bool bigEndian = false;
    std::uint32_t s1 = 0, s2 = 0;

    std::uint32_t Word(const std::uint8_t* p) const {
        return bigEndian ? Big32(p)
                         : std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                               std::uint32_t{p[1]} << 8 | p[0];
    }
    void Add(const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            s1 += Word(p + i) + s2;
            s2 += Word(p + i + 4) + s1;
        }
    }
    bool Matches(const std::uint8_t* stored) const {
        return s1 == Big32(stored) && s2 == Big32(stored + 4);
    }
};

bool ReadAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>* out,
             bool* regular) {
    *regular = true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *regular = false;
        ::close(fd);
        return false;
    }
    out->resize(static_cast<std::size_t>(std::min<off_t>(st.st_size, static_cast<off_t>(maxBytes))));
    std::size_t got = 0;
    while (got < out->size()) {
        const ssize_t n = ::read(fd, out->data() + got, out->size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    out->resize(got);
    ::close(fd);
    return true;
}

}  // namespace

std::string WalDamage(const std::string& walPath, std::size_t maxBytes) {
    std::vector<std::uint8_t> wal;
    bool regular = true;
    if (!ReadAll(walPath, maxBytes, &wal, &regular))
        return regular ? std::string() : walPath + " is not a regular file";
    if (wal.empty()) return {};
    if (wal.size() < kHeaderSize) return "its header is cut short";
    const std::uint32_t magic = Big32(wal.data());
    if (magic != 0x377f0682 && magic != 0x377f0683) return "its header is damaged";
    const std::uint32_t pageSize = Big32(wal.data() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return "its header is damaged";
    Checksum sum{(magic & 1) != 0};
    sum.Add(wal.data(), 24);
    if (!sum.Matches(wal.data() + 24)) return "its header is damaged";
    const std::uint32_t salt1 = Big32(wal.data() + 16), salt2 = Big32(wal.data() + 20);

    // Frames of this generation (the header's salts) replay up to the first
    // whose checksum fails. Later frames of an older generation are left
    // over from before the journal restarted and mean nothing; a failed
    // frame followed by sound frames of this generation means saves that
    // SQLite will skip.
    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    bool broken = false, brokenCommit = false;
    std::size_t at = kHeaderSize;
    for (; at + frameSize <= wal.size(); at += frameSize) {
        const std::uint8_t* frame = wal.data() + at;
        if (Big32(frame + 8) != salt1 || Big32(frame + 12) != salt2) break;
        Checksum next = sum;
        next.Add(frame, 8);
        next.Add(frame + kFrameHeaderSize, pageSize);
        if (!next.Matches(frame + 16)) {
            broken = true;
            brokenCommit = brokenCommit || Big32(frame + 4) != 0;
        } else if (broken) {
            return "a frame at byte " + std::to_string(at) + " is damaged";
        }
        // The next frame's sum runs on from this one's stored sum.
        sum.s1 = Big32(frame + 16);
        sum.s2 = Big32(frame + 20);
    }
    // Only the last frames of this generation failed: damage when one of
    // them ended a save, else the unfinished tail of a write that never
    // committed, which SQLite rightly drops.
    if (brokenCommit) return "its last frames are damaged";
    if (at < wal.size() && at + frameSize > wal.size() && wal.size() - at >= 16 &&
        Big32(wal.data() + at + 8) == salt1 && Big32(wal.data() + at + 12) == salt2)
        return "it is cut short inside a frame";
    return {};
}

bool JournalInUse(const std::string& shmPath) {
    const int fd = ::open(shmPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Every open connection holds a read lock on this byte of the shared
    // memory file for as long as it is open.
    constexpr off_t kConnectionByte = 128;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kConnectionByte;
    probe.l_len = 1;
    const bool inUse = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return inUse;
}

}  // namespace save
