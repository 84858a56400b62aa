#pragma once
// Conversions between the game's float vectors and the geometry module's double points.

#include <vector>

#include "platform/engine/math.hpp"
#include "platform/geometry/geometry_types.hpp"

namespace zorvane {

/// The outline as geometry points.
inline zv::Polygon toPolygon(const std::vector<zv::Vec2>& points) {
    zv::Polygon out;
    out.reserve(points.size());
    for (zv::Vec2 p : points) out.push_back({p.x, p.y});
    return out;
}

/// The points as game vectors.
inline std::vector<zv::Vec2> toVec2(const std::vector<zv::Point>& points) {
    std::vector<zv::Vec2> out;
    out.reserve(points.size());
    for (const zv::Point& p : points) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
}

}  // namespace zorvane
