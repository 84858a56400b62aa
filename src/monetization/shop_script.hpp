#pragma once
// The skins chosen in the shop, as the level's objects read them when they are created. The shop
// (built by the monetization work) sets them from the progress store; an empty sprite means "keep
// the look the scene gives", which is what every level shows until the shop fills them in.

#include "platform/render/sprite.hpp"

namespace zorvane {

class ShopScript {
public:
    static inline zv::Sprite selectedBallSprite;        ///< the ball skin
    static inline zv::Sprite selectedCanSprite;         ///< the bottle and can skin
    static inline zv::Sprite selectedLeftSlingSprite;   ///< the back fork half of the slingshot
    static inline zv::Sprite selectedRightSlingSprite;  ///< the front fork half of the slingshot
};

}  // namespace zorvane
