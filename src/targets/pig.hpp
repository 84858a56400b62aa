#pragma once
// A bottle or can the player knocks down. A bottle has no health: what counts is the floor. Its
// first contact with an object tagged "ground" counts it as down (once, however often it bounces),
// plays its breaking clip, and half a second later it shatters and pushes its neighbours. The
// contact that brings the count to the level's target presents the win at once. A bottle that
// falls into water (a trigger tagged "water") fails the level at once, without counting.
// Bottles also make the level's clinks (against "pig": other bottles and fragments) and hit sounds.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class AudioSource;
}

namespace zorvane {

class Explodable;
class GameManager;

class Pig : public zv::Component {
  public:
    zv::Handle<zv::AudioSource> audioSource;  ///< its own source, taken at start; plays `broke`
    zv::AudioClipPtr broke;                   ///< the breaking clip
    zv::Handle<Explodable> _explodable;       ///< its shatter component, taken at start (none: never breaks)
    zv::Handle<zv::Object> gameOverPanel;     ///< the level-cleared panel
    zv::Handle<zv::Object> pauseBtn;          ///< the in-level pause button
    zv::Handle<zv::Object> replayBtn;         ///< the in-level replay button
    zv::Handle<zv::Object> star0;             ///< the zero-star image of the level-failed panel
    std::vector<zv::Handle<zv::Object>> stars;  ///< the stars ShowStars animates, in order
    int bottleSoundCount = 10;                  ///< clink counter: a clink sounds only while it is 3 or less

    /// The level's controller, found when a bottle starts (shared by every bottle).
    static inline zv::Handle<GameManager> gameMngr;

    void start() override;
    void update() override;
    void onCollisionEnter2D(const zv::Collision2D& collision) override;
    void onTriggerEnter2D(zv::Collider2D& other) override;

    /// Opens the clink budget (scheduled 2 s after start: the level settles in silence).
    void startSound();
    /// Breaks the bottle, pushes its neighbours and lists its fragments for clearing.
    void explodebottle();
    /// Shows the first `count` stars and animates them in.
    void ShowStars(int count);
    /// The sound of a star landing (through the sound handler, when the sound is on).
    /// Plays the star sound through the sound handler; needs no bottle (the bottle may be gone by then).
    static void PlayStarSound();

    // The result titles this bottle sets.
    std::string getLevelFailedText();
    std::string getLevelClearedText();
    std::string forestWorldCompletedText();
    std::string desertWorldCompletedText();
    std::string snowWorldCompletedText();

  private:
    void presentWin(bool soundOn);
};

}  // namespace zorvane
