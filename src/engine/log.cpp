/*
 * Sends each log line to its outputs and keeps it in memory for later reading. The three level
 * methods pass through Write, which shortens the text, prints it, then stores it, holding one
 * mutex from printing to storing so that threads don't interleave. Once a main thread is set,
 * lines from other threads wait in a second list until AppendWorkerLines moves them behind those
 * already kept. The reading methods see only the first list.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/file_access.h"
#include "engine/recent_history.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    RecentHistory<LogLine> lines;
    std::vector<LogLine> fromWorkers;  // waiting for AppendWorkerLines
    std::optional<std::thread::id> mainThread;
    bool echoInfo = false;
    std::FILE* file = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

// A line longer than this (a huge value quoted in a message) is cut, so
// one line can never fill the disk or the memory kept for the dump.
constexpr size_t kMaxLineBytes = 2000;

void Write(LogLine::Level level, std::string text) {
    if (text.size() > kMaxLineBytes) {
        const size_t more = text.size() - kMaxLineBytes;
        // text[cut] is the first byte dropped; while it continues a UTF-8 character, the cut moves
        // back. A three-byte character starting at byte 1999 moves it from 2000 to 1999, so the
        // character goes whole.
        size_t cut = kMaxLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
        text += "... (" + std::to_string(more) + " more bytes)";
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);  // service threads may log too
    const char* tag = level == LogLine::Level::Error     ? "error: "
                      : level == LogLine::Level::Warning ? "warning: "
                                                         : "";
    if (level != LogLine::Level::Info || s.echoInfo)
        std::fprintf(stderr, "crease: %s%s\n", tag, text.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", tag, text.c_str());
        // Flushed line by line, so a crash doesn't lose lines left in the stdio buffer.
        std::fflush(s.file);
    }
    // Storing comes last because it moves the text away. Until SetMainThread is called, lines from
    // every thread go straight to the kept list.
    if (s.mainThread && *s.mainThread != std::this_thread::get_id())
        s.fromWorkers.push_back({level, std::move(text)});
    else
        s.lines.Add({level, std::move(text)});
}

}  // namespace

void Log::Info(std::string text) {
    Write(LogLine::Level::Info, std::move(text));
}
void Log::Warning(std::string text) {
    Write(LogLine::Level::Warning, std::move(text));
}
void Log::Error(std::string text) {
    Write(LogLine::Level::Error, std::move(text));
}

std::vector<LogLine> Log::Lines() {
    std::lock_guard lock(State().mutex);
    return State().lines.Items();
}

size_t Log::DroppedLines() {
    std::lock_guard lock(State().mutex);
    return State().lines.Dropped();
}

std::vector<std::string> Log::Texts() {
    std::lock_guard lock(State().mutex);
    std::vector<std::string> out;
    for (auto& l : State().lines.Items()) out.push_back(l.text);
    return out;
}

bool Log::Contains(const std::string& text) {
    // Takes no lock here: Count locks the mutex, which one thread can't lock twice.
    return Count(text) > 0;
}

size_t Log::Count(const std::string& text) {
    std::lock_guard lock(State().mutex);
    const std::vector<LogLine>& lines = State().lines.Items();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const LogLine& l) { return l.text == text; }));
}

void Log::Clear() {
    std::lock_guard lock(State().mutex);
    State().lines.Clear();
    // Waiting lines go too, or the next AppendWorkerLines would bring them back.
    State().fromWorkers.clear();
}

void Log::SetMainThread() {
    std::lock_guard lock(State().mutex);
    State().mainThread = std::this_thread::get_id();
}

void Log::AppendWorkerLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (LogLine& line : s.fromWorkers) s.lines.Add(std::move(line));
    s.fromWorkers.clear();
}

void Log::SetEchoInfo(bool echo) {
    State().echoInfo = echo;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Stays null for an empty path or a failed open, so Write never uses the closed file.
    s.file = nullptr;
    if (path.empty()) return;
    std::string why;
    s.file = OpenForAppend(path, &why);
    // Printed directly, since Log::Warning would lock the mutex already held here.
    if (!s.file) std::fprintf(stderr, "crease: warning: no log file: %s\n", why.c_str());
}

std::string QuotedExcerpt(std::string_view text, size_t limit) {
    size_t cut = text.size();
    if (cut > limit) {
        cut = limit;
        // Back up to the first byte of a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out(text.substr(0, cut));
    // Bytes from 0x80 up stay as they are, which keeps UTF-8 characters whole.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';  // keeps it one line
    if (cut < text.size()) out += "...";
    return out;
}

}  // namespace engine
