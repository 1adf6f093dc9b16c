// The developer log: diagnostic lines, never shown to the player.
#pragma once

#include <string>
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

    // Every line so far in this run (for the state dump and tests).
    static const std::vector<LogLine>& Lines();
    static std::vector<std::string> Texts();
    static bool Contains(const std::string& text);
    static size_t Count(const std::string& text);
    static void Clear();

    // Where lines go besides memory: stderr (errors always) and a file.
    static void SetEchoInfo(bool echo);
    static void SetFile(const std::string& path);
};

}  // namespace engine
