#pragma once
// Where the game's runtime assets live: scenes/, prefabs/, art/, sounds/.

#include <filesystem>
#include <string_view>

namespace zv {

class Assets {
public:
    /// The asset folder: $ZORVANE_ASSETS, else <executable dir>/assets, else the build's folder.
    static const std::filesystem::path& root();
    /// Overrides the asset folder (tests).
    static void setRoot(std::filesystem::path root);
    /// root()/relative.
    static std::filesystem::path path(std::string_view relative);
};

}  // namespace zv
