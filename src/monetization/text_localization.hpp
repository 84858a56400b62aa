#pragma once
// The skip-level offer's label: the "skip level" message in the player's language when it starts.

#include <string>

#include "platform/engine/component.hpp"

namespace zorvane {

class TextLocalization : public zv::Component {
  public:
    /// The skip-level offer in the current language.
    static std::string getSkipLevelText();
    void start() override;  ///< puts the message into the Text on the same object
};

}  // namespace zorvane
