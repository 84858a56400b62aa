#pragma once
// A text placed in the world (the warning above the water): laid out by the text layer in the
// current language and drawn by the MeshDrawable on the same object as one textured quad, centred
// on the object. The quad's tint is the drawable's colour, so fading the text means fading that.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace zorvane {

class WorldText : public zv::Component {
  public:
    std::string text;           ///< the words, "\n" breaks lines
    int fontSize = 48;          ///< pixels of the picture the text is drawn into
    float pixelsPerUnit = 100;  ///< picture pixels per world unit
    bool bold = true;           ///< bold faces
    float maxWidth = 12;        ///< world units before a line wraps

    void start() override;
    /// Replaces the words and redraws them.
    void setText(std::string value);

  private:
    void rebuild();
    bool built_ = false;
};

}  // namespace zorvane
