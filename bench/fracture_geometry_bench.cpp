// Fracture geometry of one break of a bottle: the whole fracture (Voronoi with 5 extra points, and
// triangles with 5 extra points and 2 sub-shatter passes) against clipping the same cells alone,
// plus the convex decomposition the fragments' colliders need. Prints each break's time as a
// multiple of its clip-alone baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "../tests/platform/geometry/sample_outlines.hpp"
#include "ratio_reporter.hpp"
#include "platform/geometry/clipping.hpp"
#include "platform/geometry/decomposition.hpp"
#include "platform/geometry/delaunay.hpp"
#include "platform/geometry/fracture.hpp"
#include "platform/geometry/voronoi.hpp"

namespace {

constexpr int kExtraPoints = 5;
constexpr std::uint32_t kSeeds = 16;  // cycle through a few layouts rather than time one lucky one

// The cells one Voronoi or triangle pass cuts, for the same points the fracture draws.
std::vector<zv::Polygon> CellsOf(zv::FracturePattern pattern, std::uint32_t seed) {
    const zv::Polygon outline = zv::samples::BottleOutline();
    std::mt19937 rng(seed);
    std::vector<zv::Point> sites(outline.begin(), outline.end());
    for (const zv::Point& p : zv::DrawPointsInRect(zv::samples::BottleSpriteBounds(), kExtraPoints, rng))
        sites.push_back(p);
    if (pattern == zv::FracturePattern::Voronoi)
        return zv::ComputeVoronoiCells(sites, zv::samples::BottleSpriteBounds());
    return zv::GetTrianglePolygons(sites, zv::TriangulateDelaunay(sites));
}

void Break(benchmark::State& state, zv::FracturePattern pattern, int subShatterSteps) {
    const zv::Polygon outline = zv::samples::BottleOutline();
    const zv::FractureDef def{pattern, kExtraPoints, subShatterSteps};
    std::uint32_t seed = 0;
    std::size_t pieces = 0;
    for (auto _ : state) {
        const std::vector<zv::Polygon> out =
            zv::ShatterPolygon(outline, zv::samples::BottleSpriteBounds(), def, seed++ % kSeeds);
        pieces += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pieces"] =
        benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
}

void ClipAlone(benchmark::State& state, zv::FracturePattern pattern) {
    const zv::Polygon outline = zv::samples::BottleOutline();
    std::vector<std::vector<zv::Polygon>> cells;
    for (std::uint32_t s = 0; s < kSeeds; ++s) cells.push_back(CellsOf(pattern, s));
    std::uint32_t seed = 0;
    for (auto _ : state) {
        for (const zv::Polygon& cell : cells[seed++ % kSeeds]) {
            std::vector<zv::Polygon> out = zv::IntersectPolygons(cell, outline);
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void DecomposePieces(benchmark::State& state) {
    std::vector<std::vector<zv::Polygon>> breaks;
    for (std::uint32_t s = 0; s < kSeeds; ++s)
        breaks.push_back(zv::ShatterPolygon(zv::samples::BottleOutline(), zv::samples::BottleSpriteBounds(),
                                            {zv::FracturePattern::Voronoi, kExtraPoints, 0}, s));
    std::uint32_t seed = 0;
    for (auto _ : state) {
        for (const zv::Polygon& piece : breaks[seed++ % kSeeds]) {
            std::vector<zv::Polygon> parts = zv::DecomposeConvex(piece);
            benchmark::DoNotOptimize(parts.data());
        }
    }
}

BENCHMARK_CAPTURE(Break, voronoi_5, zv::FracturePattern::Voronoi, 0);
BENCHMARK_CAPTURE(ClipAlone, voronoi_5, zv::FracturePattern::Voronoi);
BENCHMARK_CAPTURE(Break, triangle_5, zv::FracturePattern::Triangle, 0);
BENCHMARK_CAPTURE(Break, triangle_5_sub2, zv::FracturePattern::Triangle, 2);
BENCHMARK_CAPTURE(ClipAlone, triangle_5, zv::FracturePattern::Triangle);
BENCHMARK(DecomposePieces);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* fracture, const char* clip) {
        const double f = reporter.time(fracture);
        const double c = reporter.time(clip);
        if (f > 0.0 && c > 0.0) std::printf("%s = %.2f x %s\n", fracture, f / c, clip);
    };
    ratio("Break/voronoi_5", "ClipAlone/voronoi_5");
    ratio("Break/triangle_5", "ClipAlone/triangle_5");
    ratio("Break/triangle_5_sub2", "ClipAlone/triangle_5");
    benchmark::Shutdown();
    return 0;
}
