#pragma once
// The continue offer's label: the "watch to continue" message in the player's language when it starts.

#include <string>

#include "platform/engine/component.hpp"

namespace zorvane {

class LocalizatioWatchToContinue : public zv::Component {
  public:
    /// The continue offer in the current language.
    static std::string getText();
    void start() override;  ///< puts the message into the Text on the same object
};

}  // namespace zorvane
