#pragma once
// Clips the children of its object to its rectangle, for drawing and for pointer hits (a scroll
// view's viewport). The clip is the rectangle's upright bounding box in the game view.

#include "platform/engine/component.hpp"

namespace zv {

class Mask : public Component {
  public:
    bool showMaskGraphic =
        true;  ///< draw the graphic on the mask's own object (it catches the pointer either way)
};

}  // namespace zv
