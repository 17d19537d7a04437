#pragma once
// The value an operation called by name receives: nothing for a plain call, or the value of the event
// that called it (a toggle's bool, a slider's float).

#include <functional>
#include <string>
#include <variant>

namespace engine {

using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

// Calls one bound operation; given to event fields so that a scene binding becomes a listener.
using OperationCall = std::function<void(const OperationArgument&)>;

}  // namespace engine
