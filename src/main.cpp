// zorvane: the game and its command line (src/cli/).

#include "cli/commands.hpp"

int main(int argc, char** argv) {
    return zorvane::cli::runCommandLine(argc, argv);
}
