// nightwake: the game and its tools. With no subcommand, the game starts (as `nightwake play`).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "app/commands/Commands.h"

int main(int argc, char** argv) {
    CLI::App cli{"Nightwake: a first-person horror escape game"};
    cli.require_subcommand(0, 1);

    std::map<std::string, nightwake::CommandRunner> runners;
    for (const auto& [name, add] : nightwake::RegisteredCommands()) runners.emplace(name, add(cli));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help prints and succeeds; every malformed command line exits with the one usage code.
        const int printed = cli.exit(error);
        return printed == 0 ? nightwake::kExitOk : nightwake::kExitUsage;
    }
    const std::string command = cli.get_subcommands().empty() ? "play" : cli.get_subcommands()[0]->get_name();
    // The last resort: whatever a command failed to turn into a problem ends it with one line, not an
    // abort.
    try {
        return runners.at(command)();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nightwake %s: unexpected failure: %s\n", command.c_str(), error.what());
        return nightwake::kExitFailure;
    }
}
