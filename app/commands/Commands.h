#pragma once
// The subcommands of `nightwake`. Each file in app/commands/ registers one at start-up:
//
//   const bool registered = RegisterCommand("save", AddSaveCommand);
//
// where AddSaveCommand adds the subcommand and its options to the parser and returns the function that
// runs it once the command line has been parsed.

#include <CLI/CLI.hpp>
#include <cstdint>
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

// Checks of numeric options. Anything else ends the parse with one line, "--frames must be a whole number
// from 1 to 1000000", and the exit code kExitUsage; CLI11's own checks print the type's full range.
CLI::Validator WholeNumber(const std::string& option, std::uint64_t min, std::uint64_t max);
CLI::Validator Seconds(const std::string& option, float max);

// Returns true so it can initialise a namespace-scope constant.
bool RegisterCommand(const std::string& name, AddCommand add);
// Every registered command, by name.
const std::map<std::string, AddCommand>& RegisteredCommands();

}  // namespace nightwake
