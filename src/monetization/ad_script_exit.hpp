#pragma once
// The main menu's exit relay: the frame after the menu asked for its exit panel, it switches the
// main buttons for the exit panel. No advertisement is shown on the way out.

#include "platform/engine/component.hpp"

namespace zorvane {

class AdScriptExit : public zv::Component {
  public:
    bool hasShownAdOneTime = false;           ///< the exit panel was opened through it
    static inline bool rewardLoaded = false;  ///< cleared when it starts; nothing reads it

    void start() override;   ///< clears both flags
    void update() override;  ///< serves a pending exit request
};

}  // namespace zorvane
