// How long one fold step takes for each cut case, and one whole frame of the
// sheet's dispatcher while a part is being dragged.
#include <benchmark/benchmark.h>

#include <array>
#include <utility>

#include "app/layouts/level_template.h"
#include "engine/camera.h"
#include "engine/ui/frame.h"
#include "engine/world.h"
#include "paper/fold.h"
#include "sheet/slice169.h"
#include "support/sample_cuts.h"

namespace {

using crease::Slice169;
using engine::Vector3;

constexpr auto& kCuts = crease::testing::kOneCutPerCase;

class Scene {
  public:
    Scene() {
        world.screen = {1080, 1920};
        engine::GameObject* cam = world.CreateObject("Camera");
        cam->transform().localPosition = {0, 0, -10};
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 16;
        Slice169* tmpl = crease::BuildLevelTemplate(world);
        sheet = world.Instantiate(tmpl->gameObject(), nullptr)->GetComponent<Slice169>();
        Frame(false, false, false, {});
    }
    void Frame(bool down, bool held, bool up, Vector3 at) {
        const Vector3 screen = camera->WorldToScreenPoint(at);
        world.input.pointer = {down, held, up, {screen.x, screen.y}};
        engine::StepFrame(world, 1.0f / 60.0f);
    }
    void Cut(Vector3 a, Vector3 b) {
        Frame(true, true, false, a + (b - a) * 0.3f);
        Frame(false, true, false, a + (b - a) * 0.7f);
        Frame(false, false, true, a + (b - a) * 0.7f);
    }
    // The unit direction carrying the chosen part across the cut.
    Vector3 Across(bool small) const {
        const Vector3 d = sheet->point2 - sheet->point1;
        const Vector3 n = Vector3{-d.y, d.x, 0}.normalized();
        const Vector3 toBig = Centroid(sheet->bigPartVerteces) - Centroid(sheet->smallPartVertices);
        const float side = Vector3::Dot(toBig, n) >= 0 ? 1.0f : -1.0f;
        return n * (small ? side : -side);
    }
    static Vector3 Centroid(const std::vector<Vector3>& p) {
        Vector3 c;
        for (const Vector3& v : p) c += v;
        return c / static_cast<float>(p.size());
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    Slice169* sheet = nullptr;
};

// One fold step, 2.5 units across the cut, for case range(0) and the small
// (range(1) = 1) or big part.
void BM_FoldStep(benchmark::State& state) {
    Scene scene;
    const auto c = static_cast<size_t>(state.range(0));
    const bool small = state.range(1) == 1;
    scene.Cut(kCuts[c].first, kCuts[c].second);
    Slice169& s = *scene.sheet;
    const Vector3 u = scene.Across(small);
    s.moveDirection = u;
    s.isChooseSmallPart = small;
    float mag = 2.5f;
    for (auto _ : state) {
        s.magDiffP = mag;
        s.diffP = u * mag;
        benchmark::DoNotOptimize(paper::FoldStep(s, small).outcome);
        benchmark::DoNotOptimize(s.vertices.data());
        mag = mag == 2.5f ? 2.75f : 2.5f;
    }
    state.SetLabel(std::string("TH") + std::to_string(c + 1) + (small ? " small" : " big"));
}
BENCHMARK(BM_FoldStep)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {1, 0}});

// One fold step with a crease end past its corner: a TH1 cut whose bottom end
// has passed peak2 (corner mode), and a TH5 strip whose top end has passed peak3.
void BM_FoldStepPastCorner(benchmark::State& state) {
    Scene scene;
    const bool strip = state.range(0) == 1;
    if (strip)
        scene.Cut({-5, -12, 0}, {-3, 12, 0});
    else
        scene.Cut({1, -12, 0}, {-9, -6, 0});
    Slice169& s = *scene.sheet;
    const Vector3 u = scene.Across(true);
    s.moveDirection = u;
    s.isChooseSmallPart = true;
    const float mag = strip ? 25.0f : 10.0f;
    s.magDiffP = mag;
    s.diffP = u * mag;
    paper::FoldStep(s, true);  // enters corner mode
    for (auto _ : state) {
        benchmark::DoNotOptimize(paper::FoldStep(s, true).outcome);
        benchmark::DoNotOptimize(s.vertices.data());
    }
    if (!s.isYOver1) state.SkipWithError("no corner was passed");
    state.SetLabel(strip ? "TH5 small, peak3 passed" : "TH1 small, peak2 passed");
}
BENCHMARK(BM_FoldStepPastCorner)->Arg(0)->Arg(1);

// One whole frame (input, every component's step, the dispatcher with the drag
// and the mesh rebuild) while the small part of a TH1 cut is held and moving.
void BM_DispatcherFrameWithFold(benchmark::State& state) {
    Scene scene;
    scene.Cut(kCuts[0].first, kCuts[0].second);
    const Vector3 start = Scene::Centroid(scene.sheet->smallPartVertices);
    const Vector3 u = scene.Across(true);
    scene.Frame(true, true, false, start);
    int i = 0;
    for (auto _ : state) {
        const float l = 1.0f + 0.05f * static_cast<float>(i % 40);  // back and forth, 1 to 3 units
        scene.Frame(false, true, false, start + u * l);
        ++i;
    }
    if (!scene.sheet->isChoosePart) state.SkipWithError("no part was chosen");
}
BENCHMARK(BM_DispatcherFrameWithFold);

}  // namespace

BENCHMARK_MAIN();
