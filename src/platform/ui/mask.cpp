/*
 * Binds the mask's one setting to its key in scene files.
 */
#include "platform/ui/mask.hpp"

#include "platform/engine/registry.hpp"

namespace zv {

ZV_COMPONENT(Mask, f) {
    f.field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace zv
