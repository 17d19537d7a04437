#pragma once
// The subcommands of `nightwake`. Each file in app/commands/ registers one at start-up:
//
//   const bool registered = RegisterCommand("save", AddSaveCommand);
//
// where AddSaveCommand adds the subcommand and its options to the parser and returns the function that
// runs it once the command line has been parsed.

#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <string>

namespace nightwake {

// Exit codes shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using CommandRunner = std::function<int()>;
using AddCommand = CommandRunner (*)(CLI::App& cli);

// Returns true so it can initialise a namespace-scope constant.
bool RegisterCommand(const std::string& name, AddCommand add);
// Every registered command, by name.
const std::map<std::string, AddCommand>& RegisteredCommands();

}  // namespace nightwake
