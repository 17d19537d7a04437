// nightwake: the game and its tools. With no subcommand, the game starts (as `nightwake play`).

#include <CLI/CLI.hpp>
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
        return cli.exit(error);
    }
    for (CLI::App* subcommand : cli.get_subcommands()) return runners.at(subcommand->get_name())();
    return runners.at("play")();
}
