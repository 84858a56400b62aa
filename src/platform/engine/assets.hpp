#pragma once
// Where the game's runtime assets live: scenes/, prefabs/, art/, sounds/.

#include <filesystem>
#include <string_view>

namespace zv {

class Assets {
public:
    /// The asset folder: $ZORVANE_ASSETS, else <executable dir>/assets, else the installed folder
    /// (<prefix>/share/zorvane beside <prefix>/bin), else <executable dir>/../assets.
    static const std::filesystem::path& root();
    /// Overrides the asset folder (tests).
    static void setRoot(std::filesystem::path root);
    /// root()/relative.
    static std::filesystem::path path(std::string_view relative);
    /// The file of scene `name`: the first of the extra scene folders ($ZORVANE_EXTRA_SCENES,
    /// colon-separated, then addSceneDir) that holds NAME.json, else root()/scenes/NAME.json.
    static std::filesystem::path scenePath(std::string_view name);
    /// Adds a folder searched for scenes before the shipped ones (tests and tools).
    static void addSceneDir(std::filesystem::path dir);
};

}  // namespace zv
