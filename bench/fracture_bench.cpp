// One bottle break as the game does it: the shipped bottle template (Voronoi, 5 extra points) broken
// by its shatter component, fragment objects with textured meshes, bodies and polygon colliders
// included, and the physics fixtures built for them. Measured against clipping the same cells alone,
// in the same run, and printed as a ratio (goal <= 2.5). The breaks happen in the world of the
// slowest shipped level (its scene loaded, its bodies about) and in an empty world.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/geometry/clipping.hpp"
#include "platform/geometry/fracture.hpp"
#include "platform/geometry/polygon.hpp"
#include "platform/geometry/voronoi.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/store/prefs.hpp"
#include "ratio_reporter.hpp"
#include "targets/explodable.hpp"
#include "targets/shatter_points.hpp"
#include "targets/sprite_exploder.hpp"

namespace {

constexpr int kPlaces = 16;      // bottles at a few places, so the points differ from break to break
constexpr int kExtraPoints = 5;  // the shipped bottle's

zv::Vec3 placeOf(int i) {
    return {static_cast<float>(i % 4) * 1.5f, 1.0f + static_cast<float>(i / 4), 0};
}

// The slowest shipped level in solver_bench (Box2D is about 70 % of its attempt).
constexpr int kSlowestLevel = 36;
constexpr double kGoal = 2.5;
constexpr float kStep = 1.0f / 60.0f;

// What a break of a bottle clips, as the break makes it: the outline's vertices and the seeded
// points in the sprite's bounds as sites, their cells cut to the bounds of both, less the cells
// that cannot meet the outline.
struct Cut {
    std::vector<zv::Polygon> cells;
    zv::Polygon outline;
};

Cut cutOf(const zv::Object& o, const zv::Rect& area) {
    Cut cut;
    cut.outline = zorvane::toPolygon(zorvane::SpriteExploder::GetSourceOutline(o));
    std::mt19937 rng(zorvane::SpriteExploder::GetBreakSeed(o));
    std::vector<zv::Point> sites(cut.outline.begin(), cut.outline.end());
    for (const zv::Point& p : zv::DrawPointsInRect(area, kExtraPoints, rng)) sites.push_back(p);
    const zv::Rect bounds = zv::GetBounds(cut.outline);
    cut.cells = zv::ComputeVoronoiCells(sites, zv::GetUnion(area, bounds));
    std::erase_if(cut.cells, [&](const zv::Polygon& cell) {
        if (cell.size() < 3) return true;
        const zv::Rect b = zv::GetBounds(cell);
        return b.maxX < bounds.minX || b.minX > bounds.maxX || b.maxY < bounds.minY || b.minY > bounds.maxY;
    });
    return cut;
}

zv::Rect spriteArea() {
    const zv::Sprite sprite = zv::Sprite::load("bottle");
    return {sprite.boundsMin().x, sprite.boundsMin().y, sprite.boundsMax().x, sprite.boundsMax().y};
}

// The break and the clipping alone, each one call a profiler can count by itself
// (valgrind --tool=callgrind --toggle-collect='*breakAndSettle*', or '*clipCells*').
[[gnu::noinline]] void breakAndSettle(zorvane::Explodable& explodable) {
    explodable.explode();
    zv::PhysicsWorld::get().sync();  // the fragments' fixtures
}

[[gnu::noinline]] std::size_t clipCells(const std::vector<zv::Polygon>& cells, const zv::Polygon& outline) {
    return zv::IntersectEach(cells, outline).size();
}

double secondsOf(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The break is timed by hand: pausing and resuming the benchmark's own timer reads the thread's
// CPU clock (a system call) each time, which would count against the break but not the clipping.
// Each break is followed by the clipping of its own cells alone, timed the same way: their ratio
// (x_clip) is taken under the same load, where ClipAlone runs at another moment.
void BreakBottle(benchmark::State& state) {
    zv::Engine engine;
    if (state.range(0) == 1) zv::SceneManager::loadSceneNow("LEVEL" + std::to_string(kSlowestLevel));
    const zv::Prefab bottle = zv::Prefab::load("bottle");
    const zv::Rect area = spriteArea();
    int i = 0;
    std::size_t pieces = 0, clipped = 0;
    double breakSeconds = 0, clipSeconds = 0;
    for (auto _ : state) {
        zv::Object& o = bottle.instantiate(placeOf(i++ % kPlaces), 0.0f);
        auto* explodable = o.getComponent<zorvane::Explodable>();
        const Cut cut = cutOf(o, area);
        zv::PhysicsWorld::get().sync();
        const auto start = std::chrono::steady_clock::now();
        breakAndSettle(*explodable);
        const auto broken = std::chrono::steady_clock::now();
        clipped += clipCells(cut.cells, cut.outline);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(secondsOf(broken - start));
        breakSeconds += secondsOf(broken - start);
        clipSeconds += secondsOf(stop - broken);
        pieces += explodable->fragments.size();
        explodable->deleteFragments();
        engine.runFrame(0.0f);
        // A step, as the game takes one every frame: Box2D keeps the proxies made or moved since
        // its last step in a list that only a step empties, and unstepped it would grow break
        // after break, each removal scanning it whole (most of the run, and every break starting
        // with the caches full of it).
        engine.runFrame(kStep);
    }
    if (clipped != pieces) state.SkipWithError("the break's pieces are not its cells clipped");
    state.counters["pieces"] =
        benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
    state.counters["clip_us"] = benchmark::Counter(clipSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["x_clip"] = clipSeconds > 0 ? breakSeconds / clipSeconds : 0.0;
}

// The same cells as the breaks above, clipped one place after another.
void ClipAlone(benchmark::State& state) {
    zv::Engine engine;
    const zv::Prefab bottle = zv::Prefab::load("bottle");
    const zv::Rect area = spriteArea();
    std::vector<Cut> cuts;
    for (int i = 0; i < kPlaces; ++i) {
        zv::Object& o = bottle.instantiate(placeOf(i), 0.0f);
        cuts.push_back(cutOf(o, area));
        zv::Object::destroy(&o);
    }
    engine.runFrame(0.0f);
    int i = 0;
    for (auto _ : state) {
        const Cut& cut = cuts[static_cast<size_t>(i++ % kPlaces)];
        benchmark::DoNotOptimize(clipCells(cut.cells, cut.outline));
    }
}

BENCHMARK(BreakBottle)->ArgName("inLevel")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ClipAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zv::Prefs::openInMemory();  // the level's scene reads the progress store as it loads
    zv::Log::setQuiet(true);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double clipTime = reporter.time("ClipAlone");
    for (const char* name : {"BreakBottle/inLevel:1/manual_time", "BreakBottle/inLevel:0/manual_time"}) {
        const double breakTime = reporter.time(name);
        if (breakTime <= 0) continue;
        std::printf("%s: %.1f us per break = %.2f x its own cells clipped alone right after (%.1f us)", name,
                    breakTime, reporter.counter(name, "x_clip"), reporter.counter(name, "clip_us"));
        if (clipTime > 0) std::printf(", %.2f x ClipAlone (%.1f us)", breakTime / clipTime, clipTime);
        std::printf("; goal <= %.1f x\n", kGoal);
    }
    zv::Prefs::close();
    benchmark::Shutdown();
    return 0;
}
