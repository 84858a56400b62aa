#pragma once
// The player's settings (settings.json beside window.json in the game's configuration folder):
// music and effects volumes, the language, fullscreen and the reminder switch.

#include <filesystem>
#include <string>

namespace zv {

struct UserSettings {
    int musicVolume = 100;            ///< percent, 0 … 100
    int effectsVolume = 100;          ///< percent, 0 … 100
    std::string language = "system";  ///< "system" (follow the desktop) or a two-letter code ("fr")
    bool fullscreen = false;          ///< start in fullscreen
    bool reminder = true;             ///< the daily reminder may be scheduled
    bool operator==(const UserSettings&) const = default;

    /// Reads `folder`/settings.json. A missing file gives the defaults silently; a damaged one (not
    /// JSON, or a value of the wrong kind or out of range) gives the defaults for what is damaged,
    /// logs one line, and is kept aside as settings.json.damaged and rewritten with what was read.
    static UserSettings load(const std::filesystem::path& folder);
    /// Writes `folder`/settings.json whole; false when it cannot (the folder is made if missing).
    bool save(const std::filesystem::path& folder) const;
};

}  // namespace zv
