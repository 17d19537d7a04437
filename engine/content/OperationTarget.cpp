/*
 * Takes an operation from text to a call in three steps. Parse splits the text into object path,
 * type, operation and argument without needing a scene. Resolve looks these up in a scene and
 * checks the fixed argument's type, so a bad binding is reported before any event fires. Call then
 * runs the operation as often as needed.
 */
#include "engine/content/OperationTarget.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/content/ObjectOperations.h"
#include "engine/registry/JsonFile.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

// The casts matter because the character tests are undefined for negative char values, which
// non-ASCII bytes can be.
bool IsIdentifier(std::string_view name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Reads "Operation" or "Operation(argument)" into `target`.
bool ParseCall(std::string_view call, OperationTarget& target) {
    const std::size_t open = call.find('(');
    // Without a parenthesis `open` is npos, and substr takes the whole text as the name.
    if (!IsIdentifier(call.substr(0, open))) return false;
    target.operation = std::string(call.substr(0, open));
    target.argument = nullptr;
    if (open == std::string_view::npos) return true;
    // At least one character must stand between the parentheses: "Op(1)" leaves 3 from the opening
    // one and passes, "Op()" leaves 2 and is refused.
    if (call.back() != ')' || call.size() - open < 3) return false;
    Result<Json> argument = ParseJson(call.substr(open + 1, call.size() - open - 2));
    // The operation's name is already stored at this point; Parse either tries again and
    // overwrites it or drops the target.
    if (!argument) return false;
    target.argument = std::move(*argument);
    return true;
}

// The argument `value` gives an operation taking the OperationArgument alternative `index`; nullopt when
// it does not fit. Null gives nothing.
std::optional<OperationArgument> ArgumentFor(std::size_t index, const Json& value) {
    if (value.is_null()) return OperationArgument{};
    switch (index) {
        case 1:
            if (value.is_boolean()) return OperationArgument{value.get<bool>()};
            break;
        case 2: {
            // Through a double, exact for every int, so that a number out of range is refused, not wrapped.
            const double number = value.is_number_integer() ? value.get<double>() : std::nan("");
            // A value that is not an integer arrives as NaN and fails both comparisons, so 2.5 is
            // refused like 3000000000.
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return OperationArgument{static_cast<int>(number)};
            break;
        }
        case 3: {
            float number = 0.0f;
            // Required by ReadFloat but not passed on; Resolve reports only the type the operation
            // takes.
            std::string outOfRange;
            if (ReadFloat(value, number, outOfRange)) return OperationArgument{number};
            break;
        }
        case 4:
            if (value.is_string()) return OperationArgument{value.get<std::string>()};
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Indexed by argumentIndex, so the order must match the cases of ArgumentFor: 1 bool, 2 int, 3
// float, 4 string.
constexpr const char* kArgumentNames[] = {"nothing", "a bool", "an int", "a float", "a string"};

}  // namespace

Result<OperationTarget> OperationTarget::Parse(std::string_view text) {
    const Problem neitherForm{"expected \"Object/Path#Type.Operation\" or \"Object/Path.Operation\""};
    OperationTarget target;
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        // Searching from the '#' leaves dots in the object path alone, and the first dot ends the
        // type name. In "Menu/Volume#Slider.SetValue(0.5)" the type is "Slider" and the dot in 0.5
        // stays in the argument.
        const std::size_t dot = text.find('.', hash);
        if (hash == 0 || dot == std::string_view::npos || !ParseCall(text.substr(dot + 1), target))
            return neitherForm;
        target.objectPath = std::string(text.substr(0, hash));
        target.typeName = std::string(text.substr(hash + 1, dot - hash - 1));
        return target;
    }
    // Object paths may hold dots and parentheses themselves ("Can (1)"): the call is the last part after
    // a dot that reads as one.
    for (std::size_t dot = text.rfind('.'); dot != std::string_view::npos && dot > 0;
         dot = text.rfind('.', dot - 1)) {
        // Goes from the last dot to the left. In "Lamp.SetLevel(0.5)" the part "5)" is no
        // identifier and fails, then "SetLevel(0.5)" fits and "Lamp" is the path. The loop stops
        // before a dot at position 0, which would leave the path empty.
        if (ParseCall(text.substr(dot + 1), target)) {
            target.objectPath = std::string(text.substr(0, dot));
            return target;
        }
    }
    return neitherForm;
}

Result<BoundOperation> BoundOperation::Resolve(const OperationTarget& target, const ValueContext& context) {
    Component* component = nullptr;
    const OperationInfo* operation = nullptr;
    // Names the owner in the problems below; replaced by the type's name when the target has one.
    std::string owner = "GameObject";
    std::string problem;
    if (target.typeName.empty()) {
        GameObject* object = context.FindObject(target.objectPath, problem);
        if (!object) return Problem{problem};
        component = &object->transform();
        operation = FindObjectOperation(target.operation);
    } else {
        component = context.FindComponent(target.objectPath + "#" + target.typeName, problem);
        if (!component) return Problem{problem};
        const TypeInfo* type = context.registry().Find(*component);
        owner = type->name;
        operation = type->FindOperation(target.operation);
    }
    if (!operation) return Problem{owner + " has no operation \"" + target.operation + "\""};
    std::optional<OperationArgument> argument = ArgumentFor(operation->argumentIndex, target.argument);
    if (!argument) {
        return Problem{owner + "." + operation->name + " takes " + kArgumentNames[operation->argumentIndex]};
    }
    // For null, ArgumentFor gives an empty argument, not nullopt. Clearing it here lets Call pass
    // the event's value; otherwise the empty argument would replace that value on every call.
    if (target.argument.is_null()) argument.reset();
    return BoundOperation(*component, *operation, std::move(argument));
}

// The operation is held by pointer, so the table it comes from must outlive this object. Resolve
// checked only the fixed argument; `eventValue` goes to the operation as it is.
void BoundOperation::Call(const OperationArgument& eventValue) const {
    if (Component* component = target_.get()) operation_->call(*component, fixed_ ? *fixed_ : eventValue);
}

}  // namespace engine
