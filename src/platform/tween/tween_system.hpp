#pragma once
// The engine system that owns and advances every tween. Created on first use by any zv::Tween call
// (Engine::system<TweenSystem>()); game code rarely needs it directly.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/tween/tween.hpp"

namespace zv {

struct TweenEntry;

class TweenSystem : public EngineSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;

    /// The live engine's tween system, created on first use.
    static TweenSystem& get();

    /// Advances every tween by this frame's game time (or real time for unscaled ones).
    void afterUpdate() override;
    /// Ends value tweens without a target (their getters and setters reach into the old scene).
    void sceneWillUnload() override;

    /// Reseeds the generator that shake tweens draw their offsets from (the seed is 1 at start).
    void setSeed(std::uint32_t seed);
    /// Number of live tweens (playing, delayed or waiting in a chain).
    int getCount() const;

    // Used by zv::Tween.
    Tween add(std::unique_ptr<TweenEntry> entry);
    TweenEntry* find(TweenId id);
    bool kill(TweenId id, bool complete);
    int killTarget(const Object& object, bool complete);
    bool hasTarget(const Object& object);
    float nextRandom();  ///< uniform in [0, 1)

  private:
    void finish(TweenEntry& e, bool completed);
    void advance(TweenEntry& e, double dt);

    std::vector<std::unique_ptr<TweenEntry>> tweens_;
    TweenId nextId_ = 1;
    std::mt19937 rng_;
    std::uint64_t passes_ = 0;  // afterUpdate passes so far; a tween born in a pass waits for the next
};

}  // namespace zv
