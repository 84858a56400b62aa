/*
 * Breaks an object into pieces and builds a new object for each piece. GetSourceOutline() gives
 * the polygon to cut, the sprite renderer or mesh gives a map from local position to texture
 * coordinates, and GetBreakSeed() gives the seed with which the polygon is shattered.
 * GeneratePieces() joins these and gives each fragment a mesh, a body and a polygon collider; the
 * two other Generate methods forward to it. A fragment carries what GeneratePieces() reads, a
 * polygon collider and a mesh, so it can be broken again. No state is kept between calls.
 */
#include "targets/sprite_exploder.hpp"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/object.hpp"
#include "platform/geometry/fracture.hpp"
#include "platform/geometry/fragment_shape.hpp"
#include "platform/geometry/polygon.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "targets/shatter_points.hpp"

namespace zorvane {

namespace {

// Folds one more value into a running hash. The shifted copies of h make the result depend on the
// order of the values, so x = 1, y = 2 hashes differently from x = 2, y = 1. Unsigned overflow
// wraps by definition.
std::uint32_t mix(std::uint32_t h, std::uint32_t v) {
    h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}

// The bytes are copied because reading a float through an integer pointer is undefined in C++.
// Equal numbers can differ here: 0.0f and -0.0f have different bits.
std::uint32_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Texture coordinates as an affine function of a local position: the pieces of a sprite show the
// picture without distortion, so one map serves a sprite and every fragment cut from it.
struct UvMap {
    // The first three numbers give u and the last three give v. Left at zero, the map sends every
    // position to (0, 0).
    float au = 0, bu = 0, cu = 0, av = 0, bv = 0, cv = 0;
    zv::Vec2 apply(zv::Vec2 p) const { return {au * p.x + bu * p.y + cu, av * p.x + bv * p.y + cv}; }
};

// The map of a sprite: its bounds cover its rect of the texture; the drawable's v runs upwards.
UvMap spriteUvMap(const zv::Rect& area, const zv::PixelRect& rect, int texW, int texH) {
    UvMap m;
    // Leaves before the divisions by w and h, with the map still all zero.
    if (area.IsEmpty()) return m;
    const double w = area.Width(), h = area.Height();
    // A texture size of zero stands for "no rect known": the offsets become 0 and the sizes 1, so
    // the area spans the whole texture. Otherwise pixels become fractions, such as x = 64 in a
    // texture 256 wide giving 0.25.
    const double rx = texW > 0 ? static_cast<double>(rect.x) / texW : 0.0;
    const double rw = texW > 0 ? static_cast<double>(rect.width) / texW : 1.0;
    const double ry = texH > 0 ? static_cast<double>(rect.y) / texH : 0.0;
    const double rh = texH > 0 ? static_cast<double>(rect.height) / texH : 1.0;
    // u = rx + rw (x - minX) / w;  v = 1 - (ry + rh (maxY - y) / h)
    m.au = static_cast<float>(rw / w);
    // With rx = 0.25, rw = 0.5 and an area from x = -1 to 1, au is 0.25 and cu is 0.5: the left
    // edge gets u = 0.25 and the right edge 0.75.
    m.cu = static_cast<float>(rx - rw * area.minX / w);
    m.bv = static_cast<float>(rh / h);
    // The rect's y counts down from the top of the texture while v counts up, hence the 1 - ry.
    // With ry = 0, rh = 0.5 and y from -1 to 1, bv is 0.25 and cv 0.75: the top edge gets v = 1,
    // the bottom edge 0.5.
    m.cv = static_cast<float>(1.0 - ry - rh * area.maxY / h);
    return m;
}

// The map of an existing mesh, solved from its first triangle with area; false when it has none.
bool meshUvMap(const zv::MeshDrawable& mesh, UvMap& m) {
    const auto& v = mesh.vertices;
    const auto& t = mesh.uvs;
    // The bound i + 2 drops an incomplete triple at the end of the index list.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(mesh.triangles[i]), b = static_cast<size_t>(mesh.triangles[i + 1]),
                   c = static_cast<size_t>(mesh.triangles[i + 2]);
        // An index must be valid in both the vertex and the uv list, since either may be shorter.
        // A bad triangle is passed over and the search goes on.
        if (a >= v.size() || b >= v.size() || c >= v.size() || a >= t.size() || b >= t.size() ||
            c >= t.size())
            continue;
        const zv::Vec2 e1 = v[b] - v[a], e2 = v[c] - v[a];
        const float det = zv::cross(e1, e2);
        // det is twice the signed area of the triangle. Near zero the edges are parallel or empty
        // and the matrix has no inverse, so the next triangle is tried.
        if (std::abs(det) < 1e-9f) continue;
        const zv::Vec2 f1 = t[b] - t[a], f2 = t[c] - t[a];
        // [f1 f2] = M [e1 e2]  →  M = [f1 f2] [e1 e2]⁻¹
        const float i11 = e2.y / det, i12 = -e2.x / det, i21 = -e1.y / det, i22 = e1.x / det;
        m.au = f1.x * i11 + f2.x * i21;
        m.bu = f1.x * i12 + f2.x * i22;
        m.av = f1.y * i11 + f2.y * i21;
        m.bv = f1.y * i12 + f2.y * i22;
        // The constant terms are set last, from the finished factors, so that corner a lands on
        // its own uv.
        m.cu = t[a].x - (m.au * v[a].x + m.bu * v[a].y);
        m.cv = t[a].y - (m.av * v[a].x + m.bv * v[a].y);
        return true;
    }
    // m has not been touched here, so the caller can fill it another way.
    return false;
}

}  // namespace

// The polygon collider wins when the object has both kinds.
std::vector<zv::Vec2> SpriteExploder::GetSourceOutline(const zv::Object& source) {
    // A disabled polygon collider still gives the outline: a bottle collides through its other
    // collider and keeps the polygon for breaking only.
    if (auto* poly = source.getComponent<zv::PolygonCollider2D>()) {
        // The points are copied, so adding the offset leaves the collider unchanged.
        std::vector<zv::Vec2> points = poly->points();
        for (zv::Vec2& p : points) p += poly->offset();
        return points;
    }
    if (auto* box = source.getComponent<zv::BoxCollider2D>()) {
        const zv::Vec2 h = box->size() * 0.5f, o = box->offset();
        // Corners run counter-clockwise from the lower left. Size (2, 4) with offset (1, 0) gives
        // (0, -2), (2, -2), (2, 2), (0, 2).
        return {
            {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    }
    return {};
}

// Hashes the name with 32-bit FNV-1a, then mixes in the world x and y and the rotation; z is left
// out. The exact float bits count, so the same pose repeats the seed and the slightest move may
// change it.
std::uint32_t SpriteExploder::GetBreakSeed(const zv::Object& source) {
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned keeps the hash the same whether char is signed or not, which
    // matters for names outside ASCII.
    for (unsigned char ch : source.name()) h = (h ^ ch) * 16777619u;
    const zv::Vec3 p = source.transform().position();
    h = mix(h, bitsOf(p.x));
    h = mix(h, bitsOf(p.y));
    return mix(h, bitsOf(source.transform().rotation()));
}

std::vector<zv::Handle<zv::Object>> SpriteExploder::GenerateTriangularPieces(zv::Object& source,
                                                                             int extraPoints,
                                                                             int subshatterSteps,
                                                                             const FragmentMaterial* mat) {
    return GeneratePieces(source, ShatterType::Triangle, extraPoints, subshatterSteps, mat, nullptr);
}

std::vector<zv::Handle<zv::Object>> SpriteExploder::GenerateVoronoiPieces(zv::Object& source, int extraPoints,
                                                                          int subshatterSteps,
                                                                          const FragmentMaterial* mat) {
    return GeneratePieces(source, ShatterType::Voronoi, extraPoints, subshatterSteps, mat, nullptr);
}

std::vector<zv::Handle<zv::Object>> SpriteExploder::GeneratePieces(
    zv::Object& source, ShatterType pattern, int extraPoints, int subshatterSteps,
    const FragmentMaterial* mat, std::vector<std::vector<zv::Vec2>>* outlines) {
    std::vector<zv::Handle<zv::Object>> fragments;
    // Cleared before the early returns, so outlines of an earlier break do not stay in the list
    // when this one yields nothing.
    if (outlines) outlines->clear();
    const std::vector<zv::Vec2> outline = GetSourceOutline(source);
    // Also catches the empty outline of an object without a usable collider.
    if (outline.size() < 3) return fragments;
    const zv::Polygon polygon = toPolygon(outline);

    // The picture: a sprite, or the mesh of a fragment that breaks again.
    FragmentMaterial material;
    // The area serves twice: it places the picture in the UV map and is passed to the shatter call
    // along with the polygon.
    zv::Rect area;
    UvMap uvMap;
    std::string sortingLayer;
    int sortingOrder = 0;
    if (auto* renderer = source.getComponent<zv::SpriteRenderer>()) {
        material = {renderer->sprite.valid() ? renderer->sprite.texture() : zv::Texture{}, renderer->color};
        zv::PixelRect rect;
        int texW = 0, texH = 0;
        // Without a valid sprite the area is still empty and the texture size 0, so the outline's
        // bounds replace the area and the map covers a whole texture.
        if (renderer->sprite.valid()) {
            const zv::Vec2 lo = renderer->sprite.boundsMin(), hi = renderer->sprite.boundsMax();
            area = {lo.x, lo.y, hi.x, hi.y};
            rect = renderer->sprite.rect();
            texW = material.texture.width();
            texH = material.texture.height();
        }
        if (area.IsEmpty()) area = zv::GetBounds(polygon);
        uvMap = spriteUvMap(area, rect, texW, texH);
        sortingLayer = renderer->sortingLayerName;
        sortingOrder = renderer->sortingOrder;
    } else if (auto* mesh = source.getComponent<zv::MeshDrawable>()) {
        material = {mesh->texture, mesh->color};
        std::vector<zv::Point> corners;
        for (zv::Vec2 v : mesh->vertices) corners.push_back({v.x, v.y});
        area = zv::GetBounds(corners);
        if (area.IsEmpty()) area = zv::GetBounds(polygon);
        // A mesh without one usable triangle gets a plain map that stretches the full texture over
        // its bounds.
        if (!meshUvMap(*mesh, uvMap)) uvMap = spriteUvMap(area, {}, 0, 0);
        sortingLayer = mesh->sortingLayerName;
        sortingOrder = mesh->sortingOrder;
    } else {
        return fragments;  // nothing to show: such an object cannot be broken
    }
    // Replaced only after the map is made, so another texture is sampled at the coordinates worked
    // out for the source's own picture.
    if (mat) material = *mat;

    zv::FractureDef def;
    def.pattern =
        pattern == ShatterType::Voronoi ? zv::FracturePattern::Voronoi : zv::FracturePattern::Triangle;
    def.extraPoints = extraPoints;
    def.subShatterSteps = subshatterSteps;
    const std::vector<zv::Polygon> pieces = zv::ShatterPolygon(polygon, area, def, GetBreakSeed(source));

    // Stays zero for a source without a rigid body, whose fragments then start at rest.
    zv::Vec2 velocity{};
    if (auto* body = source.getComponent<zv::Rigidbody2D>()) velocity = body->velocity();
    const zv::Transform& from = source.transform();
    const zv::Affine2 toWorld = from.localToWorld();
    const float z = from.position().z;
    const float rotation = from.rotation();
    // The fragments have no parent, so the source's whole world scale has to go into their local
    // scale.
    const zv::Vec3 scale = from.lossyScale();

    fragments.reserve(pieces.size());
    const std::string name = source.name() + " piece";
    zv::FragmentShape shape;  // one piece after another in the same buffers
    zv::Polygon scratch;
    for (const zv::Polygon& cut : pieces) {
        // A cut that gives no usable outline is left out, so there may be fewer fragments than
        // pieces.
        if (!zv::BuildFragmentOutline(cut, shape, scratch)) continue;
        // The outline of the shape is relative to this pivot, while the pivot itself is in the
        // source's local units.
        const zv::Vec2 pivot{static_cast<float>(shape.pivot.x), static_cast<float>(shape.pivot.y)};
        zv::Object& fragment = zv::Object::create(name);
        fragment.setLayer(source.layer());
        // Placing the object at the transformed pivot, with the source's rotation and scale, puts
        // each piece where it was in the whole picture.
        fragment.transform().setPosition({toWorld.apply(pivot), z});
        fragment.transform().setRotation(rotation);
        fragment.transform().setLocalScale(scale);

        auto& drawable = fragment.addComponent<zv::MeshDrawable>();
        drawable.texture = material.texture;
        drawable.color = material.color;
        drawable.sortingLayerName = sortingLayer;
        drawable.sortingOrder = sortingOrder;
        // The mesh's vertices are the outline's: the collider and the picture share one shape.
        std::vector<zv::Vec2> piece = toVec2(shape.outline);
        // Copied, because the mesh takes its vertices by move and the collider still needs the
        // same points.
        std::vector<zv::Vec2> vertices = piece;
        std::vector<zv::Vec2> uvs;
        uvs.reserve(vertices.size());
        // The map expects the source's local units, so the pivot is added back: vertex (0.5, -0.5)
        // with pivot (3, 1) is looked up at (3.5, 0.5).
        for (zv::Vec2 v : vertices) uvs.push_back(uvMap.apply(v + pivot));
        // The triangles index the outline's points, so vertices must keep that order. They are
        // moved out of shape, which the next pass has to fill anew.
        drawable.setMesh(std::move(vertices), std::move(uvs), std::move(shape.triangles));

        zv::BodyDef2D body;
        // Only the linear velocity is handed on; the source's spin is not read.
        body.velocity = velocity;
        fragment.addComponent<zv::Rigidbody2D>(body);
        if (outlines) {
            // Must come before the collider is added, because that moves piece away.
            std::vector<zv::Vec2> local = piece;
            for (zv::Vec2& p : local) p += pivot;
            outlines->push_back(std::move(local));
        }
        fragment.addComponent<zv::PolygonCollider2D>(std::move(piece));
        // Stored in the same pass as its outline, so entry i of both lists belongs to the same
        // fragment.
        fragments.emplace_back(&fragment);
    }
    return fragments;
}

}  // namespace zorvane
