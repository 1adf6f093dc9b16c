/*
 * Stores each player-made puzzle in two places, a JPEG file and a group of integer keys in the
 * PlayerPrefs store, and joins the two again on reading. Keep writes the file and then a batch of
 * keys that ends with the one by which List and Find discover a puzzle. Reading runs the other
 * way: ListedId picks ids out of the store's keys, ReadKeys rebuilds and checks the definition,
 * and ReadCheckedFile accepts a picture only when its CRC-64 matches. No state is held between
 * calls, so store and files must agree on the id, which PicturePath and ListedId both check with
 * ValidId.
 */
#include "save/kept_puzzles.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

#include "engine/file_access.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/services.h"
#include "puzzle_file/checksum.h"

namespace save {

namespace {

constexpr std::string_view kPrefix = "MadePuzzle";
// Shares kPrefix with the puzzle keys but is not taken for one, since ListedId wants the
// Difficulty ending.
constexpr std::string_view kNextId = "MadePuzzleNextId";

// Every key of one kept puzzle, by the field it holds. Floats are kept as
// their bits, 64-bit numbers as two halves, so each reads back exactly.
enum class Field {
    // The order must match kFieldNames, which is indexed by these values. Completed must stay
    // last: ReadKeys requires every field before it, and Delete loops up to and including it. A
    // field added before it makes puzzles kept without that field unreadable.
    Difficulty, SeedHigh, SeedLow, Point1X, Point1Y, Angle, Distance, Decoy, IsBrightMap,
    PictureCrcHigh, PictureCrcLow, Completed,
};
// These texts are part of the stored keys, so changing one cuts off the values already saved under
// it.
constexpr std::string_view kFieldNames[] = {
    "Difficulty", "SeedHigh", "SeedLow", "Point1X", "Point1Y", "Angle", "Distance", "Decoy", "IsBrightMap",
    "PictureCrcHigh", "PictureCrcLow", "Completed",
};
// The puzzle is listed by this key: written last, in the same batch.
constexpr Field kListedBy = Field::Difficulty;

// Key(12, Field::SeedLow) gives "MadePuzzle12SeedLow". The id is not checked here; callers pass
// one that has been through ValidId or PicturePath.
std::string Key(int id, Field f) {
    return std::string(kPrefix) + std::to_string(id) + std::string(kFieldNames[static_cast<int>(f)]);
}

bool ValidId(int id) {
    return id >= 1 && id <= KeptPuzzles::kMaxId;
}

// Copies the bit pattern instead of converting the number: 1.0f is stored as 1065353216
// (0x3F800000), and FromBits turns that back into exactly 1.0f.
std::int32_t Bits(float v) {
    return std::bit_cast<std::int32_t>(v);
}
float FromBits(std::int32_t v) {
    return std::bit_cast<float>(v);
}
std::int32_t High(std::uint64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 32));
}
std::int32_t Low(std::uint64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}
// Both halves pass through uint32_t so that a negative one is not sign-extended. For 0x1FFFFFFFF,
// High is 1 and Low is -1; widening that -1 directly would set all the upper bits and lose the 1.
std::uint64_t Joined(std::int32_t high, std::int32_t low) {
    return (std::uint64_t{static_cast<std::uint32_t>(high)} << 32) | static_cast<std::uint32_t>(low);
}

std::uint64_t CrcOf(const std::string& bytes) {
    puzzle_file::Crc64 crc;
    crc.Add(bytes);
    return crc.Value();
}

// The id of a "MadePuzzle<id>Difficulty" key; none for any other key.
std::optional<int> ListedId(std::string_view key) {
    const std::string_view suffix = kFieldNames[static_cast<int>(kListedBy)];
    // The length test comes first because it keeps the later subtractions from wrapping below zero
    // and the prefix and suffix from overlapping. Both are 10 characters, so
    // "MadePuzzleDifficulty" with its 20 has no room for an id and is refused.
    if (key.size() <= kPrefix.size() + suffix.size() || key.substr(0, kPrefix.size()) != kPrefix ||
        key.substr(key.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::string_view digits = key.substr(kPrefix.size(), key.size() - kPrefix.size() - suffix.size());
    // Six digits are enough for kMaxId. A leading zero is refused so that each id has one
    // spelling: "007" would otherwise list puzzle 7, whose keys are written without zeros.
    if (digits.empty() || digits.size() > 6 || digits[0] == '0') return std::nullopt;
    int id = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12; comparing
    // `end` with the end of the text refuses it. It also accepts a minus sign, which ValidId then
    // rules out.
    if (ec != std::errc() || end != digits.data() + digits.size() || !ValidId(id)) return std::nullopt;
    return id;
}

// The puzzle the keys of `id` describe; none, with the reason, when a key is
// missing or out of range, or the answer does not fit the sheet.
std::optional<KeptPuzzle> ReadKeys(const engine::KeyValueStore& store, int id, generator::SheetSize sheet,
                                   std::string* why) {
    // GetInt's default of 0 would pass for a real value, so presence is tested first. Completed is
    // left out of the loop: without its key the puzzle still reads, as not completed.
    for (int f = 0; f < static_cast<int>(Field::Completed); ++f)
        if (!store.HasKey(Key(id, static_cast<Field>(f)))) {
            *why = "its " + std::string(kFieldNames[f]) + " is not stored";
            return std::nullopt;
        }
    auto get = [&](Field f) { return store.GetInt(Key(id, f), 0); };
    const int difficulty = get(Field::Difficulty), decoy = get(Field::Decoy);
    // Checked while still plain integers, before the casts to the enums below.
    if (difficulty < 0 || difficulty >= generator::kDifficultyCount || decoy < 0 || decoy > 2) {
        *why = "its difficulty or decoy is out of range";
        return std::nullopt;
    }
    KeptPuzzle k;
    k.id = id;
    k.puzzle.sheet = sheet;
    k.puzzle.difficulty = static_cast<generator::Difficulty>(difficulty);
    k.puzzle.seed = Joined(get(Field::SeedHigh), get(Field::SeedLow));
    generator::Definition& d = k.puzzle.definition;
    // Any 32 bits make some float, NaN included, so nothing is judged here; GeometryProblem gets
    // the finished definition.
    d.point1 = {FromBits(get(Field::Point1X)), FromBits(get(Field::Point1Y))};
    d.angle = FromBits(get(Field::Angle));
    d.distance = FromBits(get(Field::Distance));
    d.decoy = static_cast<generator::Decoy>(decoy);
    d.isBrightMap = get(Field::IsBrightMap) != 0;
    k.completed = get(Field::Completed) != 0;
    k.pictureCrc = Joined(get(Field::PictureCrcHigh), get(Field::PictureCrcLow));
    // The sheet is not stored but comes from the caller, so the same keys can pass for one sheet
    // and fail for another.
    if (const std::string problem = generator::GeometryProblem(d, sheet); !problem.empty()) {
        *why = "its answer does not fit the sheet (" + problem + ")";
        return std::nullopt;
    }
    return k;
}

// The file's bytes when they have the CRC-64 `kept`.
std::optional<std::string> ReadCheckedFile(const std::string& path, std::uint64_t kept, std::string* why) {
    engine::FileRead read = engine::ReadRegularFile(path, KeptPuzzles::kMaxPictureBytes);
    if (!read.ok) {
        *why = read.missing ? "its picture " + path + " is missing" : "its picture " + path + ": " + read.error;
        return std::nullopt;
    }
    if (CrcOf(read.bytes) != kept) {
        *why = "its picture " + path + " is not the one that was kept";
        return std::nullopt;
    }
    // The move is spelled out because a member of a local is not moved implicitly on return;
    // without it the whole picture would be copied.
    return std::move(read.bytes);
}

// The kept file's bytes when they are the ones the store recorded.
std::optional<std::string> ReadPictureFile(const std::string& dataDir, int id, std::string* why) {
    // Looks at the id and the two CRC keys only. Whether the definition is usable is for ReadKeys,
    // which List calls first.
    const engine::KeyValueStore& store = engine::PlayerPrefs();
    const std::string path = KeptPuzzles::PicturePath(dataDir, id);
    if (path.empty()) {
        *why = "its id is not one the game hands out";
        return std::nullopt;
    }
    return ReadCheckedFile(path,
                           Joined(store.GetInt(Key(id, Field::PictureCrcHigh), 0),
                                  store.GetInt(Key(id, Field::PictureCrcLow), 0)),
                           why);
}

}  // namespace

std::string KeptPuzzles::PicturePath(const std::string& dataDir, int id) {
    // The empty path is how Keep, Delete and ReadPictureFile learn that an id is out of range.
    if (!ValidId(id) || dataDir.empty()) return {};
    return dataDir + "/puzzles/" + std::to_string(id) + ".jpg";
}

std::optional<int> KeptPuzzles::Keep(const std::string& dataDir, const puzzle_file::SharedPuzzle& puzzle,
                                     const engine::Image& finished, engine::ImageCodec& codec, std::string* why) {
    engine::KeyValueStore& store = engine::PlayerPrefs();
    // A missing, zero or negative counter starts at 1. After puzzle 999999 it holds 1000000, for
    // which PicturePath returns an empty path, and keeping ends there. The counter moves only in
    // the batch below, so a Keep that fails earlier leaves the same id for the next attempt.
    const int id = std::max(1, store.GetInt(kNextId, 1));
    const std::string path = PicturePath(dataDir, id);
    if (path.empty()) {
        *why = dataDir.empty() ? "there is no data folder" : "no more puzzles can be kept";
        return std::nullopt;
    }
    if (finished.width <= 0 || finished.height <= 0) {
        *why = "the puzzle has no picture";
        return std::nullopt;
    }
    // Keeps the proportions, rounding down: 2400 x 1800 becomes 1200 x 900. The product is taken
    // in long long because height times 1200 can exceed an int.
    const int height = static_cast<int>(static_cast<long long>(finished.height) * kPictureWidth / finished.width);
    const engine::Image scaled =
        finished.width == kPictureWidth ? finished : engine::Resized(finished, kPictureWidth, height);
    const std::vector<std::uint8_t> jpeg = codec.EncodeJpeg(scaled, kJpegQuality);
    if (jpeg.empty()) {
        *why = "the picture could not be encoded";
        return std::nullopt;
    }
    if (!engine::MakePrivateDirectory(dataDir + "/puzzles", why)) return std::nullopt;
    const std::string bytes(jpeg.begin(), jpeg.end());
    if (!engine::ReplaceFile(path, bytes, why)) return std::nullopt;
    // Taken over the encoded bytes, not the pixels, because ReadCheckedFile hashes the file as it
    // lies on disk. Encoding the same picture again could give a different value.
    const std::uint64_t crc = CrcOf(bytes);
    const generator::Definition& d = puzzle.definition;
    const engine::KeyValueBatch batch(store);  // the puzzle whole, or not at all
    // The counter advances in the same batch as the puzzle's keys, so the id and the puzzle that
    // uses it are recorded together.
    store.SetInt(kNextId, id + 1);
    store.SetInt(Key(id, Field::SeedHigh), High(puzzle.seed));
    store.SetInt(Key(id, Field::SeedLow), Low(puzzle.seed));
    store.SetInt(Key(id, Field::Point1X), Bits(d.point1.x));
    store.SetInt(Key(id, Field::Point1Y), Bits(d.point1.y));
    store.SetInt(Key(id, Field::Angle), Bits(d.angle));
    store.SetInt(Key(id, Field::Distance), Bits(d.distance));
    store.SetInt(Key(id, Field::Decoy), static_cast<int>(d.decoy));
    store.SetInt(Key(id, Field::IsBrightMap), d.isBrightMap ? 1 : 0);
    store.SetInt(Key(id, Field::PictureCrcHigh), High(crc));
    store.SetInt(Key(id, Field::PictureCrcLow), Low(crc));
    store.SetInt(Key(id, Field::Completed), 0);
    store.SetInt(Key(id, kListedBy), static_cast<int>(puzzle.difficulty));
    return id;
}

std::vector<KeptPuzzle> KeptPuzzles::List(const std::string& dataDir, generator::SheetSize sheet) {
    const engine::KeyValueStore& store = engine::PlayerPrefs();
    std::vector<int> ids;
    for (const auto& [key, value] : store.Entries())
        if (const auto id = ListedId(key)) ids.push_back(*id);
    // Ids rise as puzzles are kept, so numeric order is the order of keeping. Key order would not
    // do: as text, "MadePuzzle10..." comes before "MadePuzzle2...".
    std::sort(ids.begin(), ids.end());
    std::vector<KeptPuzzle> out;
    for (int id : ids) {
        std::string why;
        std::optional<KeptPuzzle> k = ReadKeys(store, id, sheet, &why);
        // The bytes are read and hashed just to prove the picture is there and unchanged, then
        // dropped, so listing costs one full file read per readable puzzle but no decoding. When
        // ReadKeys fails the file is not touched, and `why` keeps its reason.
        if (k && ReadPictureFile(dataDir, id, &why)) {
            out.push_back(std::move(*k));
            continue;
        }
        engine::Log::Warning("kept puzzle " + std::to_string(id) + " is left out: " + why);
    }
    return out;
}

std::optional<engine::Image> KeptPuzzles::LoadPicture(const std::string& dataDir, int id, engine::ImageCodec& codec,
                                                      std::string* why) {
    // The CRC check comes before decoding, so a file that differs from the kept one does not reach
    // the codec.
    const std::optional<std::string> bytes = ReadPictureFile(dataDir, id, why);
    if (!bytes) return std::nullopt;
    return codec.Decode(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), why);
}

std::optional<int> KeptPuzzles::Find(const puzzle_file::SharedPuzzle& puzzle) {
    const engine::KeyValueStore& store = engine::PlayerPrefs();
    for (const auto& [key, value] : store.Entries()) {
        const auto id = ListedId(key);
        std::string why;
        if (!id) continue;
        // Uses the sought puzzle's own sheet for the fit check. The picture is not looked at, so
        // an id can be found here that List leaves out.
        const std::optional<KeptPuzzle> k = ReadKeys(store, *id, puzzle.sheet, &why);
        if (!k) continue;
        const generator::Definition& a = k->puzzle.definition;
        const generator::Definition& b = puzzle.definition;
        // Exact float comparison works because the values were stored as bits and not rounded. If
        // several puzzles match, the first in the store's entry order is returned.
        if (k->puzzle.difficulty == puzzle.difficulty && k->puzzle.seed == puzzle.seed && a.point1.x == b.point1.x &&
            a.point1.y == b.point1.y && a.angle == b.angle && a.distance == b.distance && a.decoy == b.decoy &&
            a.isBrightMap == b.isBrightMap)
            return k->id;
    }
    return std::nullopt;
}

std::optional<engine::Image> KeptPuzzles::LoadPictureFile(const std::string& path, std::uint64_t pictureCrc,
                                                          engine::ImageCodec& codec, std::string* why) {
    // Path and CRC both come from the caller, who can take them beforehand from PicturePath and
    // KeptPuzzle::pictureCrc; PlayerPrefs is not touched.
    const std::optional<std::string> bytes = ReadCheckedFile(path, pictureCrc, why);
    if (!bytes) return std::nullopt;
    return codec.Decode(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), why);
}

bool KeptPuzzles::IsCompleted(int id) {
    return ValidId(id) && engine::PlayerPrefs().GetInt(Key(id, Field::Completed), 0) != 0;
}

void KeptPuzzles::Completed(int id) {
    // Without the listing key there is no puzzle to mark, and writing anyway would leave a lone
    // Completed key behind, for instance after a Delete.
    if (!ValidId(id) || !engine::PlayerPrefs().HasKey(Key(id, kListedBy))) return;
    engine::PlayerPrefs().SetInt(Key(id, Field::Completed), 1);
}

bool KeptPuzzles::Delete(const std::string& dataDir, int id, std::string* why) {
    const std::string path = PicturePath(dataDir, id);
    if (path.empty()) {
        *why = "no kept puzzle has that id";
        return false;
    }
    // A link is removed, never followed; a folder put in the file's place
    // is not ours to remove, but the puzzle goes all the same.
    const bool removed = ::unlink(path.c_str()) == 0 || errno == ENOENT;
    // A file that was already missing counts as removed, so a Delete cut short after the unlink
    // can be repeated.
    if (!removed) *why = "its picture " + path + " could not be removed: " + std::strerror(errno);
    engine::KeyValueStore& store = engine::PlayerPrefs();
    const engine::KeyValueBatch batch(store);
    // Includes Completed, unlike the loop in ReadKeys. The id counter is left alone, so the freed
    // id is not handed out again.
    for (int f = 0; f <= static_cast<int>(Field::Completed); ++f) store.RemoveKey(Key(id, static_cast<Field>(f)));
    // Reports on the file only; the keys have been removed in either case.
    return removed;
}

}  // namespace save
