#pragma once
// Internal to the render module: drawing a triangle strip of two vertices per point (lines, trails).

#include <vector>

#include "platform/render/draw_context.hpp"

namespace zv {

/// Draws a strip (vertex 2i left, 2i+1 right of point i, positions in game-view pixels). u may run
/// past 1: the strip is cut at every whole u so the texture repeats on any renderer.
void drawStrip(DrawContext& ctx, const Texture& texture, const std::vector<Vertex>& strip);

}  // namespace zv
