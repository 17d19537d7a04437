#include "app/commands/Commands.h"

#include <charconv>

namespace nightwake {
namespace {

std::map<std::string, AddCommand>& Registry() {
    static std::map<std::string, AddCommand> commands;
    return commands;
}

// Thrown from a check: CLI11 would wrap a check's own message in the option's name and its range text,
// but passes a ParseError through to the caller as it is.
[[noreturn]] void Refuse(const std::string& line) {
    throw CLI::ParseError(line, kExitUsage);
}

// The whole of `text` as a number (no sign for unsigned ones, no spaces).
template <class Number>
bool ReadNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

CLI::Validator WholeNumber(const std::string& option, std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [=](std::string& text) {
            std::uint64_t value = 0;
            if (!ReadNumber(text, value) || value < min || value > max) {
                Refuse(option + " must be a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max));
            }
            return std::string();
        },
        "N");
}

CLI::Validator Seconds(const std::string& option, float max) {
    return CLI::Validator(
        [=](std::string& text) {
            float value = 0.0f;
            if (!ReadNumber(text, value) || !(value > 0.0f) || value > max) {
                char limit[32];
                const auto written = std::to_chars(limit, limit + sizeof limit, max);
                Refuse(option + " must be a number of seconds above 0 and at most " +
                       std::string(limit, written.ptr));
            }
            return std::string();
        },
        "SECONDS");
}

bool RegisterCommand(const std::string& name, AddCommand add) {
    Registry().emplace(name, add);
    return true;
}

const std::map<std::string, AddCommand>& RegisteredCommands() {
    return Registry();
}

}  // namespace nightwake
