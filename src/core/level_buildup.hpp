#pragma once
// The level's opening build-up: the objects under it appear one after another, 0.2 s apart, each
// with a short effect, while the first ball is handed over.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"

namespace zorvane {

class LevelBuildup : public zv::Component {
public:
    static inline zv::Handle<LevelBuildup> Instance;  ///< set on its first frame
    std::vector<zv::Handle<zv::Object>> objs;          ///< itself first, then every object below, depth first
    zv::Prefab effect;                                 ///< played at each appearing object (may be empty)

    /// Seconds between two appearing objects.
    static constexpr float kStepDelay = 0.2f;
    /// Seconds an effect copy lives.
    static constexpr float kEffectLife = 2.0f;

    /// Starts the build-up routine (the tutorial's confirm button on level 1 calls it too).
    void BuildIt();

    void start() override;

private:
    zv::Routine buildRoutine();
};

}  // namespace zorvane
