#pragma once
// The player's own folders, as the desktop's conventions place them.

#include <filesystem>

namespace zv {

/// The player's home folder: $HOME, else the home folder of the user's entry in the password
/// database (a service or a `env -i` start leaves HOME unset). Empty when neither names one.
std::filesystem::path homeFolder();

}  // namespace zv
