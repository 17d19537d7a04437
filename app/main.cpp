// nightwake: the game and its tools. Each subcommand lives in app/commands/; with none, the game starts.

#include <CLI/CLI.hpp>
#include <utility>
#include <vector>

#include "app/commands/Commands.h"

int main(int argc, char** argv) {
    CLI::App cli{"Nightwake: a first-person horror escape game"};
    cli.require_subcommand(0, 1);

    std::vector<std::pair<CLI::App*, nightwake::CommandRunner>> commands;
    auto add = [&](nightwake::CommandRunner (*addCommand)(CLI::App&)) {
        nightwake::CommandRunner runner = addCommand(cli);
        commands.emplace_back(cli.get_subcommands({}).back(), std::move(runner));
    };
    add(nightwake::AddPlayCommand);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    for (auto& [subcommand, run] : commands) {
        if (subcommand->parsed()) return run();
    }
    return commands.front().second();  // no subcommand: play
}
