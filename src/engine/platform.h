// What the game asks of the machine it runs on, behind one interface.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Platform {
  public:
    virtual ~Platform() = default;
    // The user's language as a lower-case ISO 639-1 code ("de", "pt", ...).
    virtual std::string SystemLanguage() const = 0;
    // The user's languages, most wanted first (codes as above).
    virtual std::vector<std::string> SystemLanguages() const { return {SystemLanguage()}; }
    virtual std::string DataDirectory() const = 0;
    virtual std::string CacheDirectory() const = 0;
    // Opens an address with the desktop's handler; false when that failed.
    virtual bool OpenURL(const std::string& url) = 0;
};

// A platform for tests and headless runs: fixed answers, addresses recorded.
class FixedPlatform : public Platform {
  public:
    std::string language = "en";
    std::string dataDir = "/tmp/crease-data";
    std::string cacheDir = "/tmp/crease-cache";
    std::string lastOpenedURL;

    std::string SystemLanguage() const override { return language; }
    std::string DataDirectory() const override { return dataDir; }
    std::string CacheDirectory() const override { return cacheDir; }
    bool OpenURL(const std::string& url) override {
        lastOpenedURL = url;
        return true;
    }
};

}  // namespace engine
