#pragma once
// A simple 2-D particle system: particles born at the object, flying out in a cone, ageing, and
// drawn as tinted sprites. Random values come from a seeded generator, so runs are repeatable.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/drawable.hpp"
#include "platform/render/sprite.hpp"

namespace zv {

class ParticleSystem : public Drawable {
  public:
    Sprite sprite;               ///< each particle's picture; none draws squares of colour
    bool playOnAwake = true;     ///< starts playing when first enabled
    bool looping = true;         ///< keeps emitting at `rateOverTime` after the burst
    float duration = 1.0f;       ///< seconds of emission when not looping
    float rateOverTime = 10.0f;  ///< particles per second while playing and emission is on
    int burstCount = 0;          ///< particles emitted at once when it starts playing
    float startLifetime = 1.0f;  ///< seconds a particle lives
    float startSpeedMin = 1.0f;  ///< world units per second
    float startSpeedMax = 2.0f;
    float direction = 90.0f;            ///< degrees, counter-clockwise from +x, in the object's frame
    float spread = 30.0f;               ///< full width of the cone in degrees (360: every way)
    float startSize = 0.2f;             ///< world units across
    float endSize = 0.2f;               ///< size at the end of a particle's life (linear in between)
    Color startColor = Color::white();  ///< colour at birth
    Color endColor = Color::white();    ///< colour at death (linear in between)
    float gravityModifier = 0.0f;       ///< times the world's gravity (0, −9.81)
    int maxParticles = 500;             ///< emission stops while this many are alive
    std::uint32_t seed = 1;             ///< seed of the random generator

    /// Emits `count` particles now, whether playing or not.
    void emit(int count);
    /// Starts emitting: the burst, then `rateOverTime` (restarts the duration).
    void play();
    /// Stops emitting; live particles finish their life.
    void stop();
    bool isPlaying() const { return playing_; }
    /// Turns the rate-over-time emission on or off (the burst and `emit` are not affected).
    void setEmissionEnabled(bool on) { emissionEnabled_ = on; }
    bool emissionEnabled() const { return emissionEnabled_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Removes every live particle.
    void clear() { particles_.clear(); }

    void awake() override;                 ///< seeds the generator with `seed`
    void onEnable() override;              ///< joins the draw list; the first time, plays when `playOnAwake`
    void update() override;                ///< emits by rate and moves and ages the particles by game time
    void draw(DrawContext& ctx) override;  ///< draws at the camera's map

  private:
    struct Particle {
        Vec2 position, velocity;
        float age, life;
    };
    void spawn();

    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool playing_ = false;
    bool emissionEnabled_ = true;
    bool started_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace zv
