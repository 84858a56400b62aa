#pragma once
// The game's short sound effects, each a mono one-shot clip.

#include "clip.hpp"

namespace zorvane::soundgen {

/// UI tick for every button.
Clip makeClick();
/// Rubber band stretching as the slingshot is pulled.
Clip makeSlingPull();
/// Soft thud of the ball against a plank or a box.
Clip makeGroundTap();
/// Woody knock of the ball on the floor.
Clip makeWoodTap();
/// Bottle clinking against another bottle.
Clip makeBottleClink();
/// The ball striking a bottle: a dull hit with a glassy ring.
Clip makeBallBottle();
/// Whoosh of the ball leaving the slingshot.
Clip makeBallThrow();
/// A bottle shattering into pieces.
Clip makeBottleBreak();
/// Stony knock of a brick being hit.
Clip makeBrickImpact();
/// Sparkly ding of a star appearing.
Clip makeStar();

}  // namespace zorvane::soundgen
