// The puzzles the player made, kept: each one's finished picture as a JPEG
// file of its own in the data folder ("puzzles/<id>.jpg", the player's
// alone), and its definition, the file's CRC-64 and its completed mark in the
// store under "MadePuzzle<id>..." keys. Ids are whole numbers the store hands
// out and never used again; a path is only ever made from a checked id. None
// of the pack's progress keys is read or written here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "puzzle_file/shared_puzzle.h"

namespace engine {
class ImageCodec;
}

namespace save {

struct KeptPuzzle {
    int id = 0;
    puzzle_file::SharedPuzzle puzzle;
    bool completed = false;
    std::uint64_t pictureCrc = 0;  // of the kept file, as stored
};

class KeptPuzzles {
  public:
    KeptPuzzles() = delete;

    static constexpr int kMaxId = 999'999;
    // The kept picture's width: the sheet's largest picture.
    static constexpr int kPictureWidth = 1200;
    static constexpr int kJpegQuality = 90;
    // A kept picture file larger than this is not read.
    static constexpr std::size_t kMaxPictureBytes = 8u << 20;

    // Keeps a made puzzle with its finished picture (scaled to kPictureWidth):
    // the file is written first, then its keys in one batch, so a crash
    // leaves at most an unlisted file. Its id, or none with the reason.
    static std::optional<int> Keep(const std::string& dataDir, const puzzle_file::SharedPuzzle& puzzle,
                                   const engine::Image& finished, engine::ImageCodec& codec, std::string* why);

    // The kept puzzles, oldest first. One whose keys do not make a puzzle
    // that fits `sheet`, or whose file is missing or not the file that was
    // kept, is left out with one log line (its keys and file stay, for the
    // player to find).
    static std::vector<KeptPuzzle> List(const std::string& dataDir, generator::SheetSize sheet);

    // The kept puzzle's finished picture, decoded; none, with the reason.
    static std::optional<engine::Image> LoadPicture(const std::string& dataDir, int id,
                                                    engine::ImageCodec& codec, std::string* why);
    // The same without the store (for a worker thread): the file must have
    // the CRC-64 `pictureCrc`.
    static std::optional<engine::Image> LoadPictureFile(const std::string& path, std::uint64_t pictureCrc,
                                                        engine::ImageCodec& codec, std::string* why);

    static bool IsCompleted(int id);

    // The id of a kept puzzle with the same difficulty, seed and answer
    // (the same puzzle made or opened again); none when it is not kept.
    static std::optional<int> Find(const puzzle_file::SharedPuzzle& puzzle);

    static void Completed(int id);

    // Removes the puzzle's file and every one of its keys; false, with the
    // reason, when the file could not be removed (its keys are gone still).
    static bool Delete(const std::string& dataDir, int id, std::string* why);

    // "<dataDir>/puzzles/<id>.jpg"; empty for an id outside 1 ... kMaxId.
    static std::string PicturePath(const std::string& dataDir, int id);
};

}  // namespace save
