/*
 * Simulates particles held in one list of world-space positions. play() resets the clock and fires
 * the burst; update() then emits by rate, moves and ages the particles and erases the expired
 * ones, and draw() works out size and colour from age. Births all pass through emit(), which
 * enforces the limit, to spawn(), which draws from the seeded generator. awake() has to run before
 * the first onEnable() for an opening burst to follow `seed`.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>

#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"

namespace zv {

namespace {
constexpr float kGravity = -9.81f;
}

void ParticleSystem::awake() {
    rng_.seed(seed);
}

void ParticleSystem::onEnable() {
    Drawable::onEnable();
    if (playOnAwake && !started_) play();
    // Set even when nothing was played, so enabling the object again later does not fire the
    // burst.
    started_ = true;
}

// Particles still alive are kept and count towards maxParticles when the new burst is emitted.
void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::emit(int count) {
    // Births beyond the limit are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The offset covers half the spread to each side: direction 90 and spread 30 give 75 to 105
    // degrees before the object's rotation is added. The angle is drawn before the speed, and
    // swapping them would change what a given seed produces.
    const float angle = direction + transform().rotation() + (unit(rng_) - 0.5f) * spread;
    const float speed = lerp(startSpeedMin, startSpeedMax, unit(rng_));
    Particle p;
    // Copied at birth, so a particle does not follow the object afterwards.
    p.position = transform().position().xy();
    p.velocity = rotate({speed, 0}, angle);
    p.age = 0;
    // The minimum keeps the division by life in draw() away from zero.
    p.life = std::max(1e-3f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    if (playing_) {
        playTime_ += dt;
        if (!looping && playTime_ > duration) {
            playing_ = false;
        } else if (emissionEnabled_ && rateOverTime > 0) {
            emitDebt_ += rateOverTime * dt;
            // The fraction is carried over so that low rates still emit: at 10 per second and 0.04
            // s frames the debt grows 0.4, 0.8, 1.2, so the third frame emits one and keeps 0.2.
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            emit(n);
        }
    }
    const Vec2 gravity{0, kGravity * gravityModifier};
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already affects the move;
        // particles born above take a full step as well.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Affine2& w = ctx.worldToView();
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float s = lerp(startSize, endSize, t);
        Color c = lerp(startColor, endColor, t);
        if (s <= 0 || c.a <= 0) continue;
        if (sprite.valid()) {
            // The picture's larger side is `s` world units across, centred on the particle.
            Vec2 size = sprite.size();
            // A sprite of 2 by 1 units with s = 0.5 gets k = 0.25 and is drawn 0.5 by 0.25.
            float k = s / std::max(1e-6f, std::max(size.x, size.y));
            // The sprite's origin need not be its middle, so the scaled centre of its bounds is
            // subtracted to centre the picture.
            Vec2 pivotOffset = (sprite.boundsMin() + sprite.boundsMax()) * 0.5f * k;
            Affine2 m{k, 0, 0, k, p.position.x - pivotOffset.x, p.position.y - pivotOffset.y};
            ctx.drawSprite(sprite, w * m, c);
        } else {
            Vec2 a = w.apply(p.position - Vec2{s, s} * 0.5f), b = w.apply(p.position + Vec2{s, s} * 0.5f);
            ctx.fillRect({a.x, a.y, b.x - a.x, b.y - a.y}, c);
        }
    }
}

ZV_COMPONENT(ParticleSystem, f) {
    Drawable::addFields(f);
    f.field("sprite", &ParticleSystem::sprite);
    f.field("playOnAwake", &ParticleSystem::playOnAwake);
    f.field("looping", &ParticleSystem::looping);
    f.field("duration", &ParticleSystem::duration);
    f.field("rateOverTime", &ParticleSystem::rateOverTime);
    f.field("burstCount", &ParticleSystem::burstCount);
    f.field("startLifetime", &ParticleSystem::startLifetime);
    f.field("startSpeedMin", &ParticleSystem::startSpeedMin);
    f.field("startSpeedMax", &ParticleSystem::startSpeedMax);
    f.field("direction", &ParticleSystem::direction);
    f.field("spread", &ParticleSystem::spread);
    f.field("startSize", &ParticleSystem::startSize);
    f.field("endSize", &ParticleSystem::endSize);
    f.field("startColor", &ParticleSystem::startColor);
    f.field("endColor", &ParticleSystem::endColor);
    f.field("gravityModifier", &ParticleSystem::gravityModifier);
    f.field("maxParticles", &ParticleSystem::maxParticles);
    f.field("seed", &ParticleSystem::seed);
}

}  // namespace zv
