// The per-frame cost of a level-sized world stepped through our engine (objects, components,
// Engine::runFrame at 60 frames/s) against the same bodies in a bare Box2D world stepped at 0.02 s
// at the same rate. Prints the ratio; the goal is ours ≤ 1.2 × bare.

#include <chrono>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "level_world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/geometry/decomposition.hpp"

namespace {

constexpr int kFrames = 300;  // five seconds of play: the throw, the tumble and the settling
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

double g_engineFrame = 0, g_bareFrame = 0;  // seconds per frame, best iteration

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

void BM_EngineLevelFrame(benchmark::State& state) {
    const auto specs = level_world::levelBodies();
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<zv::Engine>();
        level_world::buildLevel(specs);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) engine->runFrame(kFrame);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    g_engineFrame = best;
    state.counters["frame_us"] = best * 1e6;
}

void BM_BareBox2DLevelFrame(benchmark::State& state) {
    const auto specs = level_world::levelBodies();
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        buildBare(*world, specs);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        double time = 0, stepped = 0;
        for (int i = 0; i < kFrames; ++i) {
            time += kFrame;
            while (stepped + kStep <= time + 1e-7) {
                world->Step(kStep, 8, 3);
                stepped += kStep;
            }
        }
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    g_bareFrame = best;
    state.counters["frame_us"] = best * 1e6;
}

BENCHMARK(BM_EngineLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareBox2DLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_engineFrame > 0 && g_bareFrame > 0)
        std::printf("level frame: engine %.1f us, bare Box2D %.1f us, ratio %.3f (goal <= 1.2)\n",
                    g_engineFrame * 1e6, g_bareFrame * 1e6, g_engineFrame / g_bareFrame);
    return 0;
}
