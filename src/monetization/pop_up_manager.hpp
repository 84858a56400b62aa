#pragma once
// The rewarded-flow popups that level play shows and hides. The popups' own behaviour belongs to
// the monetization work, which sets these handles when its popup manager starts in a level; until
// then they are empty and every show or hide of them is skipped.

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"

namespace zorvane {

class PopUpManager {
public:
    static inline zv::Handle<zv::Object> skipbtn;           ///< the skip-level button
    static inline zv::Handle<zv::Object> watchVideoPup;     ///< the skip-level offer popup
    static inline zv::Handle<zv::Object> continueVideoPup;  ///< the continue-video popup
};

}  // namespace zorvane
