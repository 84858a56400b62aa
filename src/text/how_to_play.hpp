#pragma once
// The how-to-play caption over the first level's tutorial: puts the caption, in the player's
// language, into its text element when it starts.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zorvane {

class HowToPlay : public zv::Component {
  public:
    zv::Handle<zv::Object> howToPlay;  ///< the text element that shows the caption; none: nothing shown

    void start() override;
    /// The caption in the current system language ("How to Play ", trailing blank kept).
    static std::string gettext();
};

}  // namespace zorvane
