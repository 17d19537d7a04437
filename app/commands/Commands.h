#pragma once
// The subcommands of `nightwake`. Each Add*Command adds its subcommand with its options and returns the
// function that runs it once the command line has been parsed.

#include <CLI/CLI.hpp>
#include <functional>

namespace nightwake {

// Exit codes shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using CommandRunner = std::function<int()>;

CommandRunner AddPlayCommand(CLI::App& cli);

}  // namespace nightwake
