#include "cli/commands.hpp"

#include "core/level_runner.hpp"

namespace zorvane::cli {

void addGameCommands(std::map<std::string, Command>& commands) {
    commands["play-level"] = zorvane::runPlayLevel;
}

}  // namespace zorvane::cli
