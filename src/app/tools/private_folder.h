// A folder of one run's own under the temporary folder ($TMPDIR, else /tmp),
// made by mkdtemp (a fresh name, readable by this user only) and removed with
// everything in it when the object goes. Two runs at once never share one,
// and nothing another user put in /tmp under a name of ours is followed.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace crease::tools {

class PrivateFolder {
  public:
    explicit PrivateFolder(const std::string& label) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp")) +
                              "/" + label + "-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace crease::tools
