/*
 * Converts both outlines to the clipper's polygon type, intersects them and converts the resulting
 * parts back.
 */
#include "targets/clipper_helper.hpp"

#include "platform/geometry/clipping.hpp"
#include "targets/shatter_points.hpp"

namespace zorvane {

std::vector<std::vector<zv::Vec2>> ClipperHelper::clip(const std::vector<zv::Vec2>& boundary,
                                                       const std::vector<zv::Vec2>& piece) {
    // A list, because a concave outline can cut one piece into several parts.
    std::vector<std::vector<zv::Vec2>> out;
    for (const zv::Polygon& part : zv::IntersectPolygons(toPolygon(piece), toPolygon(boundary), multiplier))
        out.push_back(toVec2(part));
    return out;
}

}  // namespace zorvane
