// The per-frame cost of a level's world stepped through our engine (objects, components,
// Engine::runFrame at 60 frames/s) against the same bodies in a bare Box2D world stepped at 0.02 s
// at the same rate, with a ball thrown into the build. Two worlds: the bodies of the slowest
// shipped level (the solver bench finds it) and a made-up level of stacks. Prints the ratios next
// to the goal: ours <= 1.05 x bare.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "level_world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/geometry/decomposition.hpp"
#include "platform/store/prefs.hpp"

namespace {

constexpr int kFrames = 300;  // five seconds of play: the throw, the tumble and the settling
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

// The slowest shipped level in solver_bench (Box2D is about 70 % of its attempt).
constexpr int kSlowestLevel = 36;
constexpr double kGoal = 1.05;
double g_engineFrame[2] = {}, g_bareFrame[2] = {};  // seconds per frame, best run; [0] the level

// World 0: the shipped level's bodies; world 1: the made-up level.
std::vector<level_world::BodySpec> worldBodies(int world) {
    return world == 0 ? level_world::shippedLevelBodies(kSlowestLevel) : level_world::levelBodies();
}

void buildBare(b2World& world, const std::vector<level_world::BodySpec>& specs) {
    for (const auto& s : specs) {
        b2BodyDef bd;
        bd.type = s.type == zv::RigidbodyType2D::Static      ? b2_staticBody
                  : s.type == zv::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_dynamicBody;
        bd.position.Set(s.position.x, s.position.y);
        bd.linearVelocity.Set(s.velocity.x, s.velocity.y);
        bd.bullet = s.bullet;
        b2Body* body = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.density = 1;
        fd.friction = 0.4f;
        if (s.shape == level_world::BodySpec::Shape::Box) {
            b2PolygonShape box;
            box.SetAsBox(s.size.x / 2, s.size.y / 2);
            fd.shape = &box;
            body->CreateFixture(&fd);
        } else if (s.shape == level_world::BodySpec::Shape::Circle) {
            b2CircleShape circle;
            circle.m_radius = s.size.x;
            fd.shape = &circle;
            body->CreateFixture(&fd);
        } else {
            zv::Polygon outline;
            for (zv::Vec2 p : s.points) outline.push_back({p.x, p.y});
            for (const zv::Polygon& piece : zv::DecomposeConvex(outline)) {
                b2Vec2 v[b2_maxPolygonVertices];
                int n = static_cast<int>(piece.size());
                for (int i = 0; i < n; ++i)
                    v[i].Set(static_cast<float>(piece[static_cast<size_t>(i)].x),
                             static_cast<float>(piece[static_cast<size_t>(i)].y));
                b2PolygonShape poly;
                poly.Set(v, n);
                fd.shape = &poly;
                body->CreateFixture(&fd);
            }
        }
    }
}

// One run of kFrames frames through our engine, in seconds per frame.
double engineRun(const std::vector<level_world::BodySpec>& specs) {
    auto engine = std::make_unique<zv::Engine>();
    level_world::buildLevel(specs);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) engine->runFrame(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

// The same frames of the bare world, stepped at the engine's physics rate.
double bareRun(const std::vector<level_world::BodySpec>& specs) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    buildBare(*world, specs);
    auto t0 = std::chrono::steady_clock::now();
    double time = 0, stepped = 0;
    for (int i = 0; i < kFrames; ++i) {
        time += kFrame;
        while (stepped + kStep <= time + 1e-7) {
            world->Step(kStep, 8, 3);
            stepped += kStep;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

// Each iteration runs the engine and the bare world back to back, so that both see the machine in
// the same state; the best of each over the iterations makes the ratio. Timed apart, seconds from
// each other, the two halves drifted with the load of the machine by several per cent.
void BM_LevelFrame(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const auto specs = worldBodies(which);
    double bestEngine = 1e9, bestBare = 1e9;
    for (auto _ : state) {
        bestEngine = std::min(bestEngine, engineRun(specs));
        bestBare = std::min(bestBare, bareRun(specs));
    }
    g_engineFrame[which] = bestEngine;
    g_bareFrame[which] = bestBare;
    state.counters["engine_us"] = bestEngine * 1e6;
    state.counters["bare_us"] = bestBare * 1e6;
    state.counters["ratio"] = bestEngine / bestBare;
    state.counters["bodies"] = static_cast<double>(specs.size());
}

BENCHMARK(BM_LevelFrame)->ArgName("madeup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zv::Prefs::openInMemory();  // the level's scene reads the progress store as it loads
    zv::Log::setQuiet(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* names[2] = {"level", "made-up level"};
    for (int w = 0; w < 2; ++w)
        if (g_engineFrame[w] > 0 && g_bareFrame[w] > 0)
            std::printf("%s%s frame: engine %.1f us, bare Box2D %.1f us, ratio %.3f (goal <= %.2f)\n",
                        names[w], w == 0 ? (" " + std::to_string(kSlowestLevel)).c_str() : "",
                        g_engineFrame[w] * 1e6, g_bareFrame[w] * 1e6, g_engineFrame[w] / g_bareFrame[w],
                        kGoal);
    zv::Prefs::close();
    return 0;
}
