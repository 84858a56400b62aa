/*
 * Derives world position, rotation and scale on demand by walking up through the parents; only
 * local values are stored. World setters convert back through the parent into those local values.
 * Changes to local values or to the parent stamp the transform from one shared counter. Children
 * are listed in their parent, while the order of root objects is kept by the engine.
 */
#include "platform/engine/transform.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"

namespace zv {

namespace {
std::uint64_t g_stampCounter = 0;
}

// The right-hand map is applied first: (A * B).apply(p) equals A.apply(B.apply(p)), which is why a
// parent's map stands on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane, such as one with a zero scale, has no inverse; identity is
    // returned instead of dividing by a determinant near 0.
    if (std::abs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Transform::touch() { stamp_ = ++g_stampCounter; }

// Descendants are not visited when a transform changes; the walk up finds the change instead. As
// the counter is shared, a new stamp exceeds all earlier ones: own stamp 5 under a parent just
// stamped 9 gives 9.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
void Transform::setLocalRotation(float degrees) { localRotation_ = degrees; touch(); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; touch(); }

Affine2 Transform::localToWorld() const {
    float r = localRotation_ * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then translation. With 90 degrees and scale (2, 1), the
    // local vector (1, 0) becomes (0, 2).
    Affine2 local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
                  localPosition_.x, localPosition_.y};
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    Vec2 p = parent_ ? parent_->localToWorld().apply(localPosition_.xy()) : localPosition_.xy();
    float z = localPosition_.z;
    // Depth bypasses the 2-D map, so parent scale and rotation leave it alone.
    for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
    return {p.x, p.y, z};
}

void Transform::setPosition(Vec3 p) {
    if (parent_) {
        Vec2 l = parent_->localToWorld().inverse().apply(p.xy());
        Vec3 pz = parent_->position();
        // Depth is stored relative to the parent's summed depth: world z 7 under a parent at 5
        // gives local z 2.
        localPosition_ = {l.x, l.y, p.z - pz.z};
    } else {
        localPosition_ = p;
    }
    touch();
}

float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
    return r;
}

void Transform::setRotation(float degrees) {
    // Inverse of the sum in rotation(): 90 degrees wanted under a parent at 30 stores 60.
    localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.0f);
    touch();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vec2 Transform::right() const { return localToWorld().applyVector({1, 0}).normalized(); }
Vec2 Transform::up() const { return localToWorld().applyVector({0, 1}).normalized(); }

void Transform::detachFromParent() {
    if (!parent_) return;
    // From the back: children usually leave in the reverse of the order they came (see destroyNow).
    auto& sib = parent_->children_;
    // A reverse iterator's base() lies one past its element, so it is advanced once before
    // converting; otherwise the following sibling would be erased.
    if (auto it = std::find(sib.rbegin(), sib.rend(), this); it != sib.rend())
        sib.erase(std::next(it).base());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // World values must be read before the parent changes, since they are computed through it.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    Engine& e = Engine::current();
    // An object is either in its parent's child list or among the engine's roots, so it leaves one
    // before entering the other.
    if (parent_) detachFromParent();
    else e.removeRoot(*object_);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    else e.placeRoot(*object_);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is
        // almost 0, the world value is kept as it is.
        auto div = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even when the local values stay: the new ancestors may carry older stamps, and a
    // fresh one makes changeStamp() rise.
    touch();
    object_->refreshActive(parent ? parent->object().activeInHierarchy() : true);
}

// Takes one name per round and descends into the first child that matches, without going back to
// try a later namesake. An empty path yields this transform. Children waiting to be destroyed are
// skipped, so a replacement with the same name can be found.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->object_->name() == part && !c->object_->isDestroyPending()) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    if (!parent_) return Engine::current().rootIndex(*object_);
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        Engine& e = Engine::current();
        e.removeRoot(*object_);
        e.placeRoot(*object_, index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index counts the remaining siblings: moving A to 1 in A,
    // B, C gives B, A, C, and a huge index means last.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace zv
