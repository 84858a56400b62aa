// A fingerprint of the simulation, for proving that a change of speed left the physics as it was:
// plays every shipped level's recorded solution (assets/solutions.json) and a few fixed pulls, and
// prints one hash of every object's pose and every body's velocity, 1.5 s and 4 s after the last
// release. Run it before and after a change and compare the outputs (`diff`): any difference, to
// the last bit of one float, shows.
//
//   sim_fingerprint [LEVEL...] > before.txt
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/level_runner.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/store/prefs.hpp"
#include "recorded_solutions.hpp"

namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void f(float x) { bytes(&x, sizeof x); }
};

std::uint64_t fingerprint(int& objects, int& bodies) {
    Fnv h;
    objects = bodies = 0;
    for (zv::Object* o : zv::Engine::current().allObjects()) {
        ++objects;
        h.bytes(o->name().data(), o->name().size());
        const zv::Vec3 p = o->transform().position();
        h.f(p.x);
        h.f(p.y);
        h.f(p.z);
        h.f(o->transform().rotation());
        const bool active = o->activeInHierarchy();
        h.bytes(&active, 1);
        if (auto* rb = o->getComponent<zv::Rigidbody2D>(); rb && rb->body()) {
            ++bodies;
            const b2Body* b = rb->body();
            h.f(b->GetPosition().x);
            h.f(b->GetPosition().y);
            h.f(b->GetAngle());
            h.f(b->GetLinearVelocity().x);
            h.f(b->GetLinearVelocity().y);
            h.f(b->GetAngularVelocity());
            const bool awake = b->IsAwake();
            h.bytes(&awake, 1);
        }
    }
    if (zv::PhysicsWorld* w = zv::PhysicsWorld::find()) {
        const int n = w->bodyCount();
        h.bytes(&n, sizeof n);
    }
    return h.h;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> only;
    for (int i = 1; i < argc; ++i) only.push_back(std::stoi(argv[i]));
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    // Pulls every level is also played with: a flat and a steep throw, hard and soft.
    const std::vector<zv::Vec2> extra{{-1.5f, 0.0f}, {-1.0f, -1.0f}, {-0.7f, 0.2f}};
    const std::vector<RecordedSolution> solutions = recordedSolutions();
    if (solutions.empty()) {
        std::fprintf(stderr, "sim_fingerprint: no recorded solutions in assets/solutions.json\n");
        return 1;
    }
    for (const RecordedSolution& s : solutions) {
        const int level = s.level;
        if (!only.empty() && std::find(only.begin(), only.end(), level) == only.end()) continue;
        std::vector<std::vector<zv::Vec2>> runs{s.shots};
        for (zv::Vec2 e : extra) runs.push_back({e});
        for (size_t r = 0; r < runs.size(); ++r) {
            for (float after : {1.5f, 4.0f}) {
                zorvane::LevelRunOptions options;
                options.stopAfterLastShot = after;
                std::uint64_t hash = 0;
                int objects = 0, bodies = 0;
                options.onEnd = [&] { hash = fingerprint(objects, bodies); };
                zorvane::LevelRunResult res = zorvane::playLevel(level, runs[r], options);
                std::printf("level %d run %zu at %.1f s: %016llx objects %d bodies %d frames %d\n", level, r,
                            static_cast<double>(after), static_cast<unsigned long long>(hash), objects,
                            bodies, res.frames);
            }
        }
        std::fflush(stdout);
    }
    zv::Log::setQuiet(false);
    zv::Prefs::close();
    return 0;
}
