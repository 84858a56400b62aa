/*
 * Draws an indexed mesh in one call: draw() maps each vertex from object to view space, tints it,
 * filters the triangle list and passes both to the context.
 */
#include "platform/render/mesh_drawable.hpp"

#include "platform/engine/object.hpp"

namespace zv {

void MeshDrawable::setMesh(std::vector<Vec2> v, std::vector<Vec2> uv, std::vector<int> tris) {
    vertices = std::move(v);
    uvs = std::move(uv);
    triangles = std::move(tris);
}

void MeshDrawable::draw(DrawContext& ctx) {
    if (vertices.empty() || triangles.size() < 3 || color.a <= 0) return;
    const Affine2 toView = ctx.worldToView() * transform().localToWorld();
    static thread_local std::vector<Vertex> out;
    static thread_local std::vector<int> idx;
    // No clear is needed, since the loop overwrites every element.
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        Color c = color;
        // A `colors` list shorter than the mesh leaves the remaining vertices with the plain tint.
        if (i < colors.size())
            c = {c.r * colors[i].r, c.g * colors[i].g, c.b * colors[i].b, c.a * colors[i].a};
        // Mesh v runs upwards while the vertices handed on count it downwards, so v = 0, the
        // bottom row, becomes 1.
        out[i] = {toView.apply(vertices[i]), c, {uv.x, 1.0f - uv.y}};
    }
    // Triangles that name a vertex the mesh does not have are dropped rather than read out of bounds.
    idx.clear();
    const int n = static_cast<int>(vertices.size());
    // One or two indices left over at the end are ignored: seven indices give two triangles.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        idx.insert(idx.end(), {a, b, c});
    }
    if (!idx.empty()) ctx.drawTriangles(texture, out, idx);
}

ZV_COMPONENT(MeshDrawable, f) {
    Drawable::addFields(f);
    f.field("texture", &MeshDrawable::texture);
    f.field("color", &MeshDrawable::color);
    f.field("vertices", &MeshDrawable::vertices);
    f.field("uvs", &MeshDrawable::uvs);
    f.field("triangles", &MeshDrawable::triangles);
    f.field("colors", &MeshDrawable::colors);
}

}  // namespace zv
