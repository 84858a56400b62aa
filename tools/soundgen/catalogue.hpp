#pragma once
// Every sound the game ships, by the name the scenes and the game code use for it.

#include <optional>
#include <span>
#include <string_view>

#include "clip.hpp"

namespace zorvane::soundgen {

/// What a clip is for; loops are music, the rest play once.
enum class ClipKind { Music, Jingle, Effect };

/// One entry of the catalogue: the file name (without extension) and how to make it.
struct ClipInfo {
  std::string_view name;
  ClipKind kind;
  Clip (*render)();
};

/// All clips, music first.
std::span<const ClipInfo> listClips();
/// The entry named `name`, or nullptr.
const ClipInfo* findClip(std::string_view name);
/// Renders the clip named `name`, or nothing for an unknown name.
std::optional<Clip> renderClip(std::string_view name);

}  // namespace zorvane::soundgen
