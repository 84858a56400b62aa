/*
 * Plays animations selected by integer parameters. Each update() looks up the matching state,
 * restarts or advances stateTime_, and lets apply() turn that time into a sprite frame and an
 * interpolated pose. playing_ points into the states vector and is compared by address, so
 * reallocating that vector can restart the animation. The loaders at the end fill parameters and
 * states from scene JSON and report unknown keys in states and poses.
 */
#include "platform/render/animator.hpp"

#include <cmath>

#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zv {

void Animator::setInteger(const std::string& name, int value) {
    parameters[name] = value;
}

int Animator::getInteger(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? 0 : it->second;
}

// The order of states decides when several match. A parameter that was never set matches nothing,
// not even a state with value 0, although getInteger reports 0 for it.
const Animator::State* Animator::currentState() const {
    for (const State& s : states) {
        auto it = parameters.find(s.parameter);
        if (it != parameters.end() && it->second == s.value) return &s;
    }
    return nullptr;
}

void Animator::update() {
    const State* s = currentState();
    if (s != playing_) {
        playing_ = s;
        // The frame's time is not added on a change, so the new state shows its first frame at
        // exactly time 0.
        stateTime_ = 0;
    } else {
        stateTime_ += Time::deltaTime();
    }
    apply();
}

void Animator::apply() {
    const State* s = playing_;
    if (!s) return;
    const float f = stateTime_ * std::max(0.0f, s->frameRate);
    if (!s->frames.empty()) {
        const int n = static_cast<int>(s->frames.size());
        int i = static_cast<int>(std::floor(f));
        // At 12 frames per second, 0.5 s gives frame 6: with 4 frames a loop shows 6 % 4 = 2, and
        // without loop the last one, 3, is held.
        i = s->loop ? i % n : std::min(i, n - 1);
        if (auto* r = object().getComponent<SpriteRenderer>()) r->sprite = s->frames[static_cast<size_t>(i)];
    }
    if (!s->poses.empty()) {
        const int n = static_cast<int>(s->poses.size());
        // With 4 poses and f = 3.25, a loop blends a quarter of the way from pose 3 back to pose
        // 0. Without loop the position stops at 3, so t is 0 and pose 3 holds.
        float pos = s->loop ? std::fmod(f, static_cast<float>(n)) : std::min(f, static_cast<float>(n - 1));
        int i = static_cast<int>(std::floor(pos));
        float t = pos - static_cast<float>(i);
        const Pose& a = s->poses[static_cast<size_t>(i)];
        const Pose& b = s->poses[static_cast<size_t>(s->loop ? (i + 1) % n : std::min(i + 1, n - 1))];
        Transform& tr = transform();
        // Poses are flat, so the object's own z position and z scale are kept.
        float z = tr.localPosition().z;
        tr.setLocalPosition(Vec3(lerp(a.position, b.position, t), z));
        tr.setLocalRotation(lerp(a.rotation, b.rotation, t));
        Vec2 sc = lerp(a.scale, b.scale, t);
        tr.setLocalScale({sc.x, sc.y, tr.localScale().z});
    }
}

namespace {
void readPose(const Json& j, Animator::Pose& p, LoadContext& c) {
    if (!j.is_object()) c.fail("a pose is an object, found " + excerpt(j));
    for (auto& [key, value] : j.items()) {
        if (key == "position")
            FieldCodec<Vec2>::read(value, p.position, c);
        else if (key == "rotation")
            FieldCodec<float>::read(value, p.rotation, c);
        else if (key == "scale") {
            if (value.is_number()) {
                const float s = readNumber<float>(value, c);
                p.scale = {s, s};
            } else
                FieldCodec<Vec2>::read(value, p.scale, c);
        } else
            c.fail("unknown pose field '" + key + "'");
    }
}

void readState(const Json& j, Animator::State& s, LoadContext& c) {
    if (!j.is_object()) c.fail("an animation state is an object, found " + excerpt(j));
    // The two keys that select a state are required; other fields left out keep their defaults.
    if (!j.contains("parameter") || !j.contains("value"))
        c.fail("an animation state needs \"parameter\" and \"value\"");
    for (auto& [key, value] : j.items()) {
        if (key == "parameter")
            FieldCodec<std::string>::read(value, s.parameter, c);
        else if (key == "value")
            FieldCodec<int>::read(value, s.value, c);
        else if (key == "frameRate")
            FieldCodec<float>::read(value, s.frameRate, c);
        else if (key == "loop")
            FieldCodec<bool>::read(value, s.loop, c);
        else if (key == "frames")
            FieldCodec<std::vector<Sprite>>::read(value, s.frames, c);
        else if (key == "poses") {
            if (!value.is_array()) c.fail("\"poses\" is an array");
            s.poses.resize(value.size());
            for (size_t i = 0; i < value.size(); ++i) readPose(value[i], s.poses[i], c);
        } else
            c.fail("unknown animation state field '" + key + "'");
    }
}
}  // namespace

ZV_COMPONENT(Animator, f) {
    f.custom("parameters", [](Animator& a, const Json& j, LoadContext& c) {
        if (!j.is_object()) c.fail("\"parameters\" is an object of integers");
        for (auto& [key, value] : j.items()) FieldCodec<int>::read(value, a.parameters[key], c);
    });
    f.custom("states", [](Animator& a, const Json& j, LoadContext& c) {
        if (!j.is_array()) c.fail("\"states\" is an array");
        a.states.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) readState(j[i], a.states[i], c);
    });
}

}  // namespace zv
