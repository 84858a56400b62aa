// zorvane-soundgen: writes the game's music and sound effects as Ogg Vorbis files.
//   zorvane-soundgen --out DIR [NAME…]   writes every clip (or the named ones) to DIR/NAME.ogg
//   zorvane-soundgen --list              prints the clip names, one per line

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.hpp"
#include "sound_file.hpp"

namespace sg = zorvane::soundgen;

int main(int argc, char** argv) {
  std::filesystem::path outDir;
  std::vector<std::string_view> names;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--list") {
      for (const sg::ClipInfo& info : sg::listClips()) std::printf("%.*s\n", static_cast<int>(info.name.size()), info.name.data());
      return 0;
    }
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (!arg.starts_with("-")) {
      names.push_back(arg);
    } else {
      std::fprintf(stderr, "usage: zorvane-soundgen --out DIR [NAME...] | --list\n");
      return 2;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "zorvane-soundgen: --out DIR is required\n");
    return 2;
  }
  if (names.empty())
    for (const sg::ClipInfo& info : sg::listClips()) names.push_back(info.name);
  for (std::string_view name : names) {
    if (sg::findClip(name) == nullptr) {
      std::fprintf(stderr, "zorvane-soundgen: unknown clip '%.*s' (see --list)\n", static_cast<int>(name.size()), name.data());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "zorvane-soundgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  // Clips are independent: render them side by side, then write them in order.
  std::vector<std::future<std::optional<sg::Clip>>> rendered;
  for (std::string_view name : names) rendered.push_back(std::async(std::launch::async, sg::renderClip, name));
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::optional<sg::Clip> clip = rendered[i].get();
    std::string error;
    if (!sg::saveOgg(clip->sound, outDir / (std::string(names[i]) + sg::kSoundExtension), error)) {
      std::fprintf(stderr, "zorvane-soundgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
