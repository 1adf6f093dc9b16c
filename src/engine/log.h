// The developer log: diagnostic lines, never shown to the player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
    enum class Level { Info, Warning, Error } level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string text);
    static void Warning(std::string text);
    static void Error(std::string text);

    // The lines of this run, oldest first (for the state dump and tests);
    // a long run keeps its most recent lines (see RecentHistory).
    static std::vector<LogLine> Lines();
    static size_t DroppedLines();
    static std::vector<std::string> Texts();
    static bool Contains(const std::string& text);
    static size_t Count(const std::string& text);
    static void Clear();

    // The calling thread runs the frames. From then on, lines written on
    // other threads (downloads, service completions, picture preparation) go
    // to stderr and the file at once but join the lines kept in memory (the
    // state dump's) only at AppendWorkerLines, in the order they were
    // written, so that the main loop's lines and theirs keep one order from
    // run to run.
    static void SetMainThread();
    // Called by the frame at its start, on the main thread.
    static void AppendWorkerLines();

    // Where lines go besides memory: stderr (errors always) and a file.
    static void SetEchoInfo(bool echo);
    // The file is never opened through a symbolic link; lines longer than
    // 2000 bytes are cut short everywhere.
    static void SetFile(const std::string& path);
};

// `text` as it may be quoted in a one-line message: at most `limit` bytes, cut
// at a character boundary and marked with "..." when cut; control characters
// (line breaks among them) become '?'.
std::string QuotedExcerpt(std::string_view text, size_t limit = 80);

}  // namespace engine
