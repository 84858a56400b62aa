#pragma once
// The countdown on a result panel. When the panel is shown it runs the game again (time scale 1) and
// counts `timeLeft` down by 1 every second of game time, showing it; once it is below 1 the
// level-end flag GameScript::isGameOver is raised, every frame from then on.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Text;
}

namespace zorvane {

class CountDown : public zv::Component {
  public:
    float timeLeft = 1.5f;           ///< seconds left, shown as a plain decimal number
    zv::Handle<zv::Text> countdown;  ///< the text element that shows it

    void start() override;
    void update() override;

  private:
    zv::Routine countDownRoutine();
};

}  // namespace zorvane
