#pragma once
// A named operation as scene bindings and scripted calls write it:
//   "Object/Path#Type.Operation"   an operation of the object's component of a registered type
//   "Object/Path.SetActive"        an operation of the object itself (ObjectOperations.h lists them)
// optionally followed by one fixed argument in parentheses, written as JSON:
// "Hiding Controls.SetActive(false)", "Menu/Volume#Slider.SetValue(0.5)". A fixed argument is passed on
// every call, in place of the value of the event that makes the call.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/registry/OperationArgument.h"
#include "engine/registry/ValueCodec.h"
#include "engine/scene/Ref.h"

namespace engine {

struct OperationInfo;

struct OperationTarget {
    std::string objectPath;
    std::string typeName;  // empty for an operation of the object itself
    std::string operation;
    Json argument;  // the fixed argument; null when there is none

    // The problem names both forms when `text` has neither.
    static Result<OperationTarget> Parse(std::string_view text);
};

// An operation found in a scene, ready to be called.
class BoundOperation {
public:
    // Finds `target` in the context's scene; the problem says when the object, the type, the component
    // or the operation is missing, or the fixed argument is not of the type the operation takes.
    static Result<BoundOperation> Resolve(const OperationTarget& target, const ValueContext& context);

    // Calls the operation with the fixed argument, or else with `eventValue`; does nothing once the
    // target is destroyed.
    void Call(const OperationArgument& eventValue) const;

private:
    BoundOperation(Component& target, const OperationInfo& operation, std::optional<OperationArgument> fixed)
        : target_(target), operation_(&operation), fixed_(std::move(fixed)) {}

    Ref<Component> target_;
    const OperationInfo* operation_;
    std::optional<OperationArgument> fixed_;
};

}  // namespace engine
