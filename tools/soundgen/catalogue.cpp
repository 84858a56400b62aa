/*
 * Holds a fixed table tying each clip name to its kind and the function that renders it. Lookups
 * scan this table, and rendering by name goes through the lookup, so a clip without an entry
 * cannot be rendered that way.
 */
#include "catalogue.hpp"

#include <array>

#include "effects.hpp"
#include "music.hpp"

namespace zorvane::soundgen {

namespace {
// The size is spelled out: with fewer than 16 entries the rest would hold an empty name and a null
// render pointer.
constexpr std::array<ClipInfo, 16> kClips = {{
    {"menu_track", ClipKind::Music, composeMenuTrack},
    {"world_forest", ClipKind::Music, composeForestTrack},
    {"world_desert", ClipKind::Music, composeDesertTrack},
    {"world_snow", ClipKind::Music, composeSnowTrack},
    {"level_cleared", ClipKind::Jingle, composeLevelCleared},
    {"level_failed", ClipKind::Jingle, composeLevelFailed},
    {"click", ClipKind::Effect, makeClick},
    {"sling_pull", ClipKind::Effect, makeSlingPull},
    {"ground_tap", ClipKind::Effect, makeGroundTap},
    {"wood_tap", ClipKind::Effect, makeWoodTap},
    {"bottle_clink", ClipKind::Effect, makeBottleClink},
    {"ball_bottle", ClipKind::Effect, makeBallBottle},
    {"ball_throw", ClipKind::Effect, makeBallThrow},
    {"bottle_break", ClipKind::Effect, makeBottleBreak},
    {"brick_impact", ClipKind::Effect, makeBrickImpact},
    {"star", ClipKind::Effect, makeStar},
}};
}  // namespace

std::span<const ClipInfo> listClips() { return kClips; }

// The pointer refers to the static table, so it stays valid; the match is exact, including case.
const ClipInfo* findClip(std::string_view name) {
  for (const ClipInfo& info : kClips)
    if (info.name == name) return &info;
  return nullptr;
}

std::optional<Clip> renderClip(std::string_view name) {
  const ClipInfo* info = findClip(name);
  if (info == nullptr) return std::nullopt;
  return info->render();
}

}  // namespace zorvane::soundgen
