#include "app/commands/Commands.h"

namespace nightwake {
namespace {

std::map<std::string, AddCommand>& Registry() {
    static std::map<std::string, AddCommand> commands;
    return commands;
}

}  // namespace

bool RegisterCommand(const std::string& name, AddCommand add) {
    Registry().emplace(name, add);
    return true;
}

const std::map<std::string, AddCommand>& RegisteredCommands() { return Registry(); }

}  // namespace nightwake
