// The generator on a 12-megapixel photo-like picture (4000 x 3000), one core:
// fitting it to the sheet, choosing, proving and printing the level.
#include <benchmark/benchmark.h>

#include "generator/generate.h"
#include "support/photo_like.h"

namespace {

const generator::Pixels& Photo() {
    static const generator::Pixels photo = crease::testing::PhotoLikePicture(7, 4000, 3000);
    return photo;
}

void BM_GenerateFrom12Megapixels(benchmark::State& state) {
    const auto difficulty = static_cast<generator::Difficulty>(state.range(0));
    std::uint64_t seed = 0;
    for (auto _ : state) {
        auto g = generator::Generate(Photo(), difficulty, seed++);
        if (!g.level) state.SkipWithError(g.refusal.c_str());
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_GenerateFrom12Megapixels)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FitToSheet(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(generator::FitToSheet(Photo(), {}, 1200));
}
BENCHMARK(BM_FitToSheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
