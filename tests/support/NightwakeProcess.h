#pragma once
// Runs the built `nightwake` executable as a user would, in a shell, and gives back what it said. The
// test target defines NIGHTWAKE_EXECUTABLE as the executable's path.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct CommandResult {
    int exitCode;
    std::string output;  // standard output and standard error together
};

// `environment` is put before the command as shell assignments or an `env ...` prefix.
inline CommandResult RunNightwake(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " " + NIGHTWAKE_EXECUTABLE + " " + arguments + " 2>&1";
    CommandResult result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testing_support
