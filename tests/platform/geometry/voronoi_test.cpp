/*
 * Checks Voronoi cells by their defining properties and not against stored polygons. One helper
 * takes sites, bounds and cells, compares the summed area with the bounds, and probes a grid for
 * the nearest site; fixed layouts and a random cloud both go through it. Cells are matched to
 * sites by index, so a site without a cell still needs its empty entry.
 */
#include "platform/geometry/voronoi.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/geometry/polygon.hpp"

namespace zv {
namespace {

double DistanceSquared(Point a, Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The cells tile the bounds, and each probe point lies in the cell of a nearest site.
void ExpectVoronoi(const std::vector<Point>& sites, const Rect& bounds, const std::vector<Polygon>& cells) {
    ASSERT_EQ(cells.size(), sites.size());
    double sum = 0.0;
    for (const Polygon& cell : cells) {
        if (cell.empty()) continue;
        EXPECT_TRUE(IsConvex(cell, 1e-12));
        sum += GetArea(cell);
    }
    EXPECT_NEAR(sum, bounds.Width() * bounds.Height(), 1e-9);
    for (int gy = 0; gy < 20; ++gy) {
        // The offsets 0.37 and 0.61 keep probes off round coordinates such as 0.5, where edges
        // between cells tend to lie in the fixed layouts.
        for (int gx = 0; gx < 20; ++gx) {
            const Point probe{bounds.minX + (gx + 0.37) / 20 * bounds.Width(),
                              bounds.minY + (gy + 0.61) / 20 * bounds.Height()};
            double nearest = INFINITY;
            for (const Point& s : sites) nearest = std::min(nearest, DistanceSquared(s, probe));
            // Distances are compared, not site indices, so a probe close to a shared edge may fall
            // in either cell. A probe found in no cell is passed over here; gaps are left to the
            // area sum.
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (!cells[i].empty() && IsPointInPolygon(cells[i], probe)) {
                    EXPECT_NEAR(DistanceSquared(sites[i], probe), nearest, 1e-9);
                }
        }
    }
}

// The site at (3, 3) is nearer than (0.5, 0.5) only where x + y > 3.5, and the bounds reach just 2
// at their far corner, so it owns nothing inside them.
TEST(Voronoi, CellsTileTheBoundsAndHoldTheirNearestPoints) {
    struct Case {
        const char* name;
        std::vector<Point> sites;
        Rect bounds;
    } cases[] = {
        {"one site", {{0.2, 0.3}}, {0, 0, 1, 1}},
        {"collinear sites", {{0, 0.5}, {0.25, 0.5}, {0.5, 0.5}, {0.75, 0.5}}, {0, 0, 1, 1}},
        {"co-circular sites", {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0, 0}}, {-2, -2, 2, 2}},
        {"site outside the bounds", {{0.5, 0.5}, {3, 3}, {0.1, 0.9}}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVoronoi(c.sites, c.bounds, ComputeVoronoiCells(c.sites, c.bounds));
    }

    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<Point> cloud;
    for (int i = 0; i < 40; ++i) cloud.push_back({u(rng), 2.0 * u(rng)});
    const Rect bounds{-1, -2, 1, 2};
    ExpectVoronoi(cloud, bounds, ComputeVoronoiCells(cloud, bounds));
}

TEST(Voronoi, RepeatedAndUnusableSitesGetEmptyCells) {
    const std::vector<Point> sites{{0.25, 0.5}, {0.75, 0.5}, {0.25, 0.5}, {NAN, 0.0}};
    const std::vector<Polygon> cells = ComputeVoronoiCells(sites, {0, 0, 1, 1});
    ASSERT_EQ(cells.size(), 4u);
    // The first of the two equal sites keeps the cell. The border with (0.75, 0.5) is x = 0.5,
    // which halves the unit square.
    EXPECT_NEAR(GetArea(cells[0]), 0.5, 1e-12);
    EXPECT_NEAR(GetArea(cells[1]), 0.5, 1e-12);
    EXPECT_TRUE(cells[2].empty());
    EXPECT_TRUE(cells[3].empty());

    for (const Polygon& cell : ComputeVoronoiCells(sites, Rect{})) EXPECT_TRUE(cell.empty());
}

}  // namespace
}  // namespace zv
