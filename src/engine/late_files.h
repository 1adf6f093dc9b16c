// Files that come after the game has started: the browser build fetches
// most levels' pictures while the game runs, so that the first level does
// not wait for all of them. On the desktop every file is there from the
// start (no late files are set), and a missing one stays an error.
#pragma once

#include <string>

namespace engine {

class LateFiles {
  public:
    virtual ~LateFiles() = default;
    // False while `path` is one of the files still on their way. Called from
    // any thread.
    virtual bool Arrived(const std::string& path) = 0;
    // `path` is wanted now: it comes before the others still on their way.
    virtual void Hurry(const std::string& path) = 0;
};

// The back end's late files; null (the default): every file is there. Not
// owned; set before the game starts.
void SetLateFiles(LateFiles* files);

// Whether the file at `path` is there to be read (it may still be missing
// or damaged: that is the reader's to find out).
bool FileArrived(const std::string& path);

// Asks for `path` before the other late files (nothing when it is there).
void HurryFile(const std::string& path);

}  // namespace engine
