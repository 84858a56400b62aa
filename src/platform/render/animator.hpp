#pragma once
// Integer-parameter animations: each state, picked by a parameter's value, shows a run of sprite
// frames on the object's SpriteRenderer and/or moves the transform through poses, at a frame rate.
//
// Scene form:
//   {"type": "Animator", "parameters": {"Action": 0},
//    "states": [{"parameter": "Action", "value": 1, "frameRate": 12, "loop": false,
//                "frames": ["sling_trunk_1", …],
//                "poses": [{"position": [x, y], "rotation": deg, "scale": [sx, sy]}, …]}]}
// The first state whose parameter has its value plays; with none the object keeps its look. Poses
// are local transforms, interpolated between frames; the last frame holds unless `loop` is set.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/render/sprite.hpp"

namespace zv {

class Animator : public Component {
  public:
    /// One local transform of a pose animation.
    struct Pose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct State {
        std::string parameter;       ///< the parameter this state listens to
        int value = 0;               ///< played while the parameter has this value
        float frameRate = 12;        ///< frames per second
        bool loop = false;           ///< start again after the last frame, else hold it
        std::vector<Sprite> frames;  ///< sprites shown in turn (none: the sprite is left alone)
        std::vector<Pose> poses;     ///< local transforms in turn (none: the transform is left alone)
    };
    std::vector<State> states;

    /// Sets an integer parameter (creating it); a change of state restarts from its first frame.
    void setInteger(const std::string& name, int value);
    /// The value of a parameter (0 when it does not exist).
    int getInteger(const std::string& name) const;
    /// The state playing now, or null.
    const State* currentState() const;

    void update() override;  ///< advances the playing state by the frame's game time and applies it

    std::map<std::string, int> parameters;

  private:
    void apply();
    const State* playing_ = nullptr;
    float stateTime_ = 0;
};

}  // namespace zv
