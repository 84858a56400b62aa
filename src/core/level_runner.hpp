#pragma once
// Headless level runs: enter a level as from the level selection screen, throw the given shots
// through the input path and report how the level ended. Used by the play-level and screenshot
// commands and by the solver, which plays many attempts in one process.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"

namespace zorvane {

/// How a headless level run ended.
struct LevelRunResult {
    int level = 0;
    std::string result = "undecided";  ///< "won", "lost", "offer" (the extra-ball panel) or "undecided"
    int stars = 0;                     ///< stars shown on the level-cleared panel (0 otherwise)
    std::optional<int> stored;         ///< the value under "level" + N afterwards, if any
    int thrown = 0;                    ///< Global::birdCount at the end
    int count = 0;                     ///< Global::count at the end
    int target = 0;                    ///< Global::target
    std::string title;                 ///< the shown result panel's title text
    int frames = 0;                    ///< frames of 1/60 s the run simulated, from the scene load on
};

/// Settings of one headless run.
struct LevelRunOptions {
    float resultTimeout = 60.0f;  ///< seconds of game time to wait for a result after the last shot
    float shotTimeout = 60.0f;    ///< seconds of game time to wait for a ball at the slingshot
    /// When set: after the last release run exactly this many seconds of game time and stop there,
    /// judged or not (a look at the level mid-flight), instead of waiting for a result.
    std::optional<float> stopAfterLastShot;
    /// Runs once the Engine exists, before the level loads (start a renderer or audio output here).
    std::function<void()> onStart;
    /// Runs at the end of the run, before the Engine goes, with the level as it stands then.
    std::function<void()> onEnd;
};

/// A ball waits at the slingshot in state Playing and can be grabbed.
bool ballReadyToPull();

/// A result panel shows: the level-cleared panel, the failed panel or the extra-ball offer.
bool resultPanelShown();

/// Where a pull of `shot` (world units from the bands' rest point) presses, on the waiting ball,
/// and lets go, in screen pixels; `frames` + 1 points from the press to the release. Valid while
/// ballReadyToPull().
std::vector<zv::Vec2> pullPath(zv::Vec2 shot, int frames);

/// Restores the game's shared state (Global, the level controller's statics, the reward flags)
/// to program-start values; every run starts with it.
void resetLevelPlayState();

/// Plays level `level` headless: for each shot waits for a ball ready at the slingshot, presses
/// on it, drags to the rest point + shot (world units) and releases; then runs until a result is
/// shown or the timeout. No Engine may exist; the progress store must be open. Throws
/// zv::LoadError when the level's scene cannot be loaded.
LevelRunResult playLevel(int level, const std::vector<zv::Vec2>& shots, const LevelRunOptions& options = {});

}  // namespace zorvane
