#include "cli/commands.hpp"

namespace zorvane::cli {

void addGameCommands(std::map<std::string, Command>&) {}

}  // namespace zorvane::cli
