// A puzzle written as one PNG and read back: the same puzzle from a whole
// file, and from every kind of damage or edit a plain picture with its
// reason, or a file refused before a pixel is decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "generator/generate.h"
#include "generator/printed_picture.h"
#include "platform/sdl/image_codec.h"
#include "puzzle_file/checksum.h"
#include "puzzle_file/finished_picture.h"
#include "puzzle_file/png_chunks.h"
#include "puzzle_file/shared_puzzle.h"
#include "support/photo_like.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using puzzle_file::kChunkKeyword;

// The codec and the generator have separate picture types with the same fields. The bytes are
// copied unchanged here and in PixelsOf, so both types must keep the same row and channel order.
engine::Image ImageOf(const generator::Pixels& p) {
    engine::Image i;
    i.width = p.width;
    i.height = p.height;
    i.rgba = p.rgba;
    return i;
}

generator::Pixels PixelsOf(const engine::Image& i) {
    generator::Pixels p;
    p.width = i.width;
    p.height = i.height;
    p.rgba = i.rgba;
    return p;
}

// One generated level, its puzzle and its file, made once for the suite.
struct Shared {
    generator::Level level;
    puzzle_file::SharedPuzzle puzzle;
    // The finished PNG with the puzzle text in it; the damage cases work on copies of it.
    Bytes file;
};

const Shared& TheShared() {
    // Built on the first call, which comes from inside a running test, so the expectation in the
    // lambda is reported there. Later calls return the same object, and it is const because tests
    // share it.
    static const Shared shared = [] {
        Shared s;
        generator::Options o;
        o.pixelWidth = 150;
        o.shownStep = 0.5f;
        auto g = generator::Generate(crease::testing::PhotoLikePicture(3, 300, 400), generator::Difficulty::Hard, 11, o);
        EXPECT_TRUE(g.level) << g.refusal;
        s.level = *g.level;
        s.puzzle.definition = s.level.definition;
        s.puzzle.difficulty = generator::Difficulty::Hard;
        // Uses the top bit and more than 53 significant bits, so a seed passed through a double or
        // a signed 64-bit number would not come back the same.
        s.puzzle.seed = 0xFEDCBA9876543210ull;
        platform::SdlImageCodec codec;
        const Bytes png = codec.EncodePng(ImageOf(s.level.printed), engine::PngChannels::Rgb);
        // Takes the pixels as well as the PNG, because the puzzle's text is tied to them: the
        // PixelsAltered case below carries the text over to a changed picture and must fail.
        s.file = puzzle_file::WithPuzzle(png, s.puzzle, s.level.printed).value();
        return s;
    }();
    return shared;
}

struct Read {
    puzzle_file::Inspected inspected;
    puzzle_file::Opened opened;
    // Set once decoding was tried, even if it gave no image; false means the file was refused from
    // its bytes alone.
    bool decoded = false;
};

// As the game opens a file: inspect the bytes, decode only what is not
// refused, then open the puzzle on the decoded pixels.
Read Open(const Bytes& bytes, const puzzle_file::FileLimits& limits = {}) {
    Read r;
    r.inspected = puzzle_file::InspectFile(bytes, limits);
    // On a refusal the opened part stays empty, so callers must look for the reason in the
    // inspected part.
    if (!r.inspected.refusal.empty()) return r;
    platform::SdlImageCodec codec;
    std::string error;
    const auto image = codec.Decode(bytes, &error);
    EXPECT_TRUE(image) << error;
    r.decoded = true;
    // A failed decode has already been reported above; empty pixels are handed on here so that the
    // optional is not read while empty.
    r.opened = puzzle_file::OpenPuzzle(r.inspected, image ? PixelsOf(*image) : generator::Pixels{}, {});
    return r;
}

std::string TextOf(const Bytes& file) {
    // A file without the text gives an empty string, which then fails in Replaced because the
    // phrase isn't found.
    return puzzle_file::FindPngText(file, kChunkKeyword, puzzle_file::kMaxChunkText).text.value_or("");
}

// Puts a text of the test's choosing into the file under our keyword, with a chunk checksum that
// matches. Damage made this way gets past the chunk check and has to be caught by the reading of
// the text itself.
Bytes WithText(const Bytes& file, const std::string& text) {
    return puzzle_file::WithPngText(file, kChunkKeyword, text).value();
}

// Changes the first match only. A phrase that is not there fails the test, as otherwise a damage
// case would go on with an unchanged file.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// The file's chunk of a type: where its data starts.
std::size_t ChunkData(const Bytes& file, const char* type) {
    // Chunks start after the 8-byte signature. Each is a 4-byte length, a 4-byte type, the data
    // and a 4-byte checksum, so the next one lies 12 + length further on; from an IHDR at 8 with
    // 13 bytes of data that is 33.
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = (std::uint32_t{file[at]} << 24) | (std::uint32_t{file[at + 1]} << 16) |
                                     (std::uint32_t{file[at + 2]} << 8) | file[at + 3];
        // The type sits 4 bytes into the chunk and the data 8 bytes in. The first chunk of the
        // type wins.
        if (std::equal(type, type + 4, file.begin() + static_cast<std::ptrdiff_t>(at + 4))) return at + 8;
        at += 12 + length;
    }
    ADD_FAILURE() << "no " << type;
    return 0;
}

// Makes a chunk whole again after its data was edited, so that a check other than the checksum has
// to catch the edit.
void FixCrc(Bytes& file, std::size_t dataAt, std::size_t length) {
    puzzle_file::Crc32 crc;
    // A PNG checksum covers the type and the data but not the length, hence the start 4 bytes
    // before the data.
    crc.Add(&file[dataAt - 4], length + 4);
    const std::uint32_t v = crc.Value();
    // Stored big-endian right after the data: k = 0 shifts by 24, k = 3 by 0.
    for (int k = 0; k < 4; ++k) file[dataAt + length + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
}

TEST(PuzzleFileChecksums, MatchTheirStandardCheckValues) {
    puzzle_file::Crc32 a;
    a.Add("123456789");
    // The published check value for these nine digits; another polynomial, bit order or final
    // inversion would give a different number.
    EXPECT_EQ(a.Value(), 0xCBF43926u);
    puzzle_file::Crc64 b;
    b.Add("123456789");
    EXPECT_EQ(b.Value(), 0x995DC9BBDF1939FAull);
}

TEST(PuzzleFile, AWholeFileGivesExactlyThePuzzleItWasWrittenWith) {
    const Shared& s = TheShared();
    const Read r = Open(s.file);
    ASSERT_TRUE(r.opened.puzzle) << r.opened.reason;
    const puzzle_file::SharedPuzzle& p = *r.opened.puzzle;
    // Floats are compared exactly on purpose: the text must hold enough digits to give back the
    // same value, not a near one.
    EXPECT_EQ(p.definition.point1.x, s.puzzle.definition.point1.x);
    EXPECT_EQ(p.definition.point1.y, s.puzzle.definition.point1.y);
    EXPECT_EQ(p.definition.angle, s.puzzle.definition.angle);
    EXPECT_EQ(p.definition.distance, s.puzzle.definition.distance);
    EXPECT_EQ(p.definition.decoy, s.puzzle.definition.decoy);
    EXPECT_EQ(p.definition.isBrightMap, s.puzzle.definition.isBrightMap);
    EXPECT_EQ(p.difficulty, generator::Difficulty::Hard);
    // The input already carries the puzzle, so equal bytes also show that the old text is replaced
    // and not joined by a second one.
    EXPECT_EQ(p.seed, 0xFEDCBA9876543210ull);
    // Writing it again gives the same file: one text per puzzle.
    EXPECT_EQ(puzzle_file::WithPuzzle(s.file, p, s.level.printed).value(), s.file);
}

TEST(PuzzleFile, TheFinishedPictureReadBackPrintsThePictureThatWasShared) {
    const Shared& s = TheShared();
    // Goes backwards from the printed sheet to the finished picture; the next call prints that
    // again, so both directions are checked against the generator's own pictures.
    const generator::Pixels finished =
        puzzle_file::FinishedFromPrinted(s.level.printed, {}, s.level.definition);
    const generator::Pixels again = generator::PrintedPicture(finished, {}, s.level.definition);
    ASSERT_EQ(again.rgba.size(), s.level.printed.rgba.size());
    std::size_t close = 0, finishedClose = 0;
    const std::size_t count = again.rgba.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        int worst = 0, worstFinished = 0;
        for (int k = 0; k < 3; ++k) {
            worst = std::max(worst, std::abs(again.rgba[i * 4 + k] - s.level.printed.rgba[i * 4 + k]));
            worstFinished = std::max(worstFinished, std::abs(finished.rgba[i * 4 + k] - s.level.finished.rgba[i * 4 + k]));
        }
        // A pixel counts as close when its worst colour channel is off by at most 24 of 255; alpha
        // is not compared.
        close += worst <= 24;
        finishedClose += worstFinished <= 24;
    }
    // Resampled twice, edges soften a little; the band the shift pushed off
    // the sheet is not in the file at all.
    EXPECT_GE(static_cast<double>(close) / static_cast<double>(count), 0.985);
    EXPECT_GE(static_cast<double>(finishedClose) / static_cast<double>(count), 0.95);
}

// The layout is the file's contract: a file written by hand from it (the
// fuzzer's seed, made by a few lines of Python) opens as its puzzle.
TEST(PuzzleFile, AFileWrittenByAnotherProgramFromTheLayoutOpens) {
    std::ifstream in(std::string(CREASE_TEST_SOURCE_DIR) + "/fuzz/corpus/puzzle_file/shared-12x16.png", std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Read r = Open(bytes);
    ASSERT_TRUE(r.opened.puzzle) << r.inspected.refusal << r.opened.reason;
    EXPECT_EQ(r.opened.puzzle->definition.decoy, generator::Decoy::Repeat);
    // 4.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(r.opened.puzzle->definition.distance, 4.5f);
    EXPECT_EQ(r.opened.puzzle->seed, 0xFFu);
}

// One way to spoil the shared file. The function returns a changed copy, and the flag says which
// stage must notice: the inspection of the bytes, or the opening of the puzzle after the picture
// was decoded.
struct Damage {
    const char* name;
    std::function<Bytes(const Shared&)> make;
    bool refused;         // refused before decoding
    const char* reason;   // a phrase of the reason
    // Only the row about file size sets its own limits; the others use the defaults.
    puzzle_file::FileLimits limits = {};
};

class PuzzleFileDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PuzzleFileDamage, IsNeverTakenForAPuzzleAndSaysWhy) {
    const Damage& d = GetParam();
    const Read r = Open(d.make(TheShared()), d.limits);
    EXPECT_FALSE(r.opened.puzzle);
    // The phrase is looked for only in the stage that should have spoken. Without a refusal the
    // picture must still be decoded, so a spoiled puzzle costs the player the puzzle but not the
    // picture.
    if (d.refused) {
        EXPECT_FALSE(r.decoded);
        EXPECT_NE(r.inspected.refusal.find(d.reason), std::string::npos) << r.inspected.refusal;
    } else {
        EXPECT_TRUE(r.decoded) << r.inspected.refusal;
        EXPECT_NE(r.opened.reason.find(d.reason), std::string::npos) << r.opened.reason;
    }
}

// The functions run only inside the tests, so filling this table at start-up does not generate the
// shared level.
const Damage kDamages[] = {
    {"Truncated", [](const Shared& s) { return Bytes(s.file.begin(), s.file.end() - 40); }, true, "cut short"},
    {"CutInTheHeader", [](const Shared& s) { return Bytes(s.file.begin(), s.file.begin() + 20); }, true, "cut short"},
    {"NotAPng", [](const Shared&) { return Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}; }, true, "not a PNG"},
    {"PixelDataDamaged",
     [](const Shared& s) {
         Bytes b = s.file;
         // Flips one bit and leaves the chunk's checksum as it was; the mismatch is what gets the
         // file refused.
         b[ChunkData(b, "IDAT") + 30] ^= 0x40;
         return b;
     },
     true, "IDAT chunk is damaged"},
    {"HugeDeclaredSize",
     [](const Shared& s) {
         Bytes b = s.file;
         const std::size_t at = ChunkData(b, "IHDR");
         // 0x000186A0 is 65536 + 34464 = 100000.
         b[at] = 0x00, b[at + 1] = 0x01, b[at + 2] = 0x86, b[at + 3] = 0xA0;  // 100000 wide
         // IHDR data is 13 bytes long. With the checksum made right again, the refusal has to come
         // from the size and not from a damaged chunk.
         FixCrc(b, at, 13);
         return b;
     },
     true, "100000 x"},
    {"FileTooLarge", [](const Shared& s) { return s.file; }, true, "larger than 4096 bytes",
     puzzle_file::FileLimits{.maxBytes = 4096, .maxSide = 8192, .maxPixels = 24'000'000}},
    {"ChunkMissing",
     [](const Shared& s) {
         platform::SdlImageCodec codec;
         return codec.EncodePng(ImageOf(s.level.printed), engine::PngChannels::Rgb);
     },
     false, "holds no puzzle"},
    {"ChunkDamaged",
     [](const Shared& s) {
         Bytes b = s.file;
         // The checksum is left stale here too, but in the text chunk; the pixel chunks stay
         // whole, so the file still opens as a picture.
         b[ChunkData(b, "tEXt") + 40] ^= 0x01;
         return b;
     },
     false, "puzzle text is damaged"},
    {"ChunkAltered",  // rewritten with a whole chunk CRC: only the checksum sees it
     [](const Shared& s) {
         const std::string t = TextOf(s.file);
         // Which value the generated level has is not fixed here, so the flag is turned to
         // whichever it is not.
         const bool bright = t.find("\"isBrightMap\":true") != std::string::npos;
         return WithText(s.file, bright ? Replaced(t, "\"isBrightMap\":true", "\"isBrightMap\":false")
                                        : Replaced(t, "\"isBrightMap\":false", "\"isBrightMap\":true"));
     },
     false, "changed after it was shared"},
    {"SeedAltered",
     [](const Shared& s) { return WithText(s.file, Replaced(TextOf(s.file), "fedcba98", "fedcba99")); },
     false, "changed after it was shared"},
    {"PixelsAltered",
     [](const Shared& s) {
         generator::Pixels p = s.level.printed;
         // One channel of one pixel moves by 16. The new PNG is sound and the text is the old one,
         // so only the tie between text and pixels can show the change.
         p.At(40, 60)[0] ^= 0x10;
         platform::SdlImageCodec codec;
         return WithText(codec.EncodePng(ImageOf(p), engine::PngChannels::Rgb), TextOf(s.file));
     },
     false, "changed after it was shared"},
    {"ChecksumMissing",
     [](const Shared& s) {
         const std::string text = TextOf(s.file);
         // Cuts away what stands before the puzzle member and puts the brace back, so the text is
         // still valid JSON and only the checksum is gone.
         const auto at = text.find(",\"puzzle\"");
         return WithText(s.file, "{" + text.substr(at + 1));
     },
     false, "no checksum"},
    {"BadJson", [](const Shared& s) { return WithText(s.file, "{\"puzzle\":{\"format\":1,"); }, false, "not readable"},
    {"NotAnObject", [](const Shared& s) { return WithText(s.file, "[1,2,3]"); }, false, "not readable"},
    {"WrongVersion",
     [](const Shared& s) { return WithText(s.file, Replaced(TextOf(s.file), "\"format\":1", "\"format\":2")); },
     false, "another version"},
    {"FieldOfTheWrongKind",
     [](const Shared& s) { return WithText(s.file, Replaced(TextOf(s.file), "\"angle\":", "\"angle\":\"x\",\"was\":")); },
     false, "lacks a field"},
    {"AnswerOffTheSheet",
     [](const Shared& s) {
         puzzle_file::SharedPuzzle p = s.puzzle;
         // WithPuzzle writes a matching checksum for this bad point, so the check against the
         // sheet has to catch it.
         p.definition.point1 = {40, 40};
         return puzzle_file::WithPuzzle(s.file, p, s.level.printed).value();
     },
     false, "does not fit the sheet"},
    {"TextTooLong",
     [](const Shared& s) { return WithText(s.file, std::string(puzzle_file::kMaxChunkText + 1, ' ')); },
     false, "longer than"},
    {"TwoPuzzleTexts",
     [](const Shared& s) {
         // A second chunk of ours placed just after the header.
         Bytes b = s.file;
         // ChunkData points at the data; 8 bytes back is the chunk's length field, where the whole
         // chunk starts.
         const std::size_t at = ChunkData(b, "tEXt") - 8;
         // The last 12 bytes are the empty IEND chunk. This relies on the text being the last
         // chunk before it.
         const Bytes chunk(b.begin() + static_cast<std::ptrdiff_t>(at), b.end() - 12);
         // 33 is the end of the header: 8 for the signature and 25 for IHDR (4 + 4 + 13 + 4).
         b.insert(b.begin() + 33, chunk.begin(), chunk.end());
         return b;
     },
     false, "two puzzle texts"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PuzzleFileDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& row) { return std::string(row.param.name); });

// Every single byte changed, anywhere in the file, is caught: the file is
// refused or read as a plain picture, never as a puzzle other than its own.
TEST(PuzzleFile, NoChangedByteGivesAnotherPuzzle) {
    const Shared& s = TheShared();
    // Tries offsets 8, 15, 22 and so on, leaving out the signature. As 7 is odd, the samples fall
    // on all four positions of the 4-byte lengths and checksums.
    for (std::size_t i = 8; i < s.file.size(); i += 7) {
        Bytes b = s.file;
        b[i] ^= 0x04;
        const puzzle_file::Inspected in = puzzle_file::InspectFile(b);
        // The cheap check comes first: a file that is refused, or has no readable text left, can't
        // open as a puzzle and need not be decoded.
        if (!in.refusal.empty() || !in.text) continue;
        const Read r = Open(b);
        if (!r.opened.puzzle) continue;
        // Only a change the PNG decoder does not read (none here) could pass.
        ADD_FAILURE() << "byte " << i << " changed and still opened as a puzzle";
    }
}

}  // namespace
