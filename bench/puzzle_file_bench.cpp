// A made puzzle kept and shared: the bytes of its files (the goal is at most
// 1 MB kept per puzzle) and the time to write and to read one back, for a
// level made from a 12-megapixel photo-like picture.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "generator/generate.h"
#include "generator/printed_picture.h"
#include "platform/sdl/image_codec.h"
#include "puzzle_file/shared_puzzle.h"
#include "save/kept_puzzles.h"
#include "support/photo_like.h"

namespace {

engine::Image ImageOf(const generator::Pixels& p) {
    engine::Image i;
    i.width = p.width;
    i.height = p.height;
    i.rgba = p.rgba;
    return i;
}

const generator::Level& TheLevel(int width) {
    static std::map<int, generator::Level> levels;
    auto it = levels.find(width);
    if (it == levels.end()) {
        generator::Options o;
        o.pixelWidth = width;
        auto g = generator::Generate(crease::testing::PhotoLikePicture(5, 4000, 3000), generator::Difficulty::Medium, 3, o);
        it = levels.emplace(width, std::move(*g.level)).first;
    }
    return it->second;
}

// Kept: the finished picture as a JPEG at the sheet's width. Shared: the
// printed picture as a PNG with the puzzle's chunk.
void BM_Keep(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const generator::Level& level = TheLevel(width);
    platform::SdlImageCodec codec;
    std::size_t kept = 0;
    for (auto _ : state) kept = codec.EncodeJpeg(ImageOf(level.finished), save::KeptPuzzles::kJpegQuality).size();
    state.counters["kept_bytes"] = static_cast<double>(kept);
}
BENCHMARK(BM_Keep)->Arg(1200)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Share(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const generator::Level& level = TheLevel(width);
    platform::SdlImageCodec codec;
    const puzzle_file::SharedPuzzle puzzle{level.definition, generator::Difficulty::Medium, 3, {}};
    std::size_t shared = 0;
    for (auto _ : state) {
        const auto file = puzzle_file::WithPuzzle(codec.EncodePng(ImageOf(level.printed), engine::PngChannels::Rgb),
                                                  puzzle, level.printed);
        shared = file->size();
    }
    state.counters["shared_bytes"] = static_cast<double>(shared);
}
BENCHMARK(BM_Share)->Arg(1200)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenShared(benchmark::State& state) {
    const generator::Level& level = TheLevel(1200);
    platform::SdlImageCodec codec;
    const puzzle_file::SharedPuzzle puzzle{level.definition, generator::Difficulty::Medium, 3, {}};
    const auto file = *puzzle_file::WithPuzzle(codec.EncodePng(ImageOf(level.printed), engine::PngChannels::Rgb),
                                               puzzle, level.printed);
    for (auto _ : state) {
        const puzzle_file::Inspected in = puzzle_file::InspectFile(file);
        std::string error;
        auto image = codec.Decode(file, &error);
        generator::Pixels p;
        p.width = image->width;
        p.height = image->height;
        p.rgba = std::move(image->rgba);
        benchmark::DoNotOptimize(puzzle_file::OpenPuzzle(in, p, {}).puzzle);
    }
}
BENCHMARK(BM_OpenShared)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
