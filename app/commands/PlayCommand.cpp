#include <cstdio>

#include "app/commands/Commands.h"

namespace nightwake {
namespace {

CommandRunner AddPlayCommand(CLI::App& cli) {
    cli.add_subcommand("play", "open the game window");
    return [] {
        std::fprintf(stderr, "nightwake: the game window is not built yet; see README.md for what runs today\n");
        return kExitFailure;
    };
}

const bool registered = RegisterCommand("play", AddPlayCommand);

}  // namespace
}  // namespace nightwake
