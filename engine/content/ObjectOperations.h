#pragma once
// The operations of a scene object itself, which bindings and scripted calls name without a component
// type ("Letter View.SetActive(false)"). They are called on the object's Transform, which every object
// has:
//   SetActive(bool)   activates or deactivates the object

#include <string_view>

namespace engine {

struct OperationInfo;

// The object operation named `name`; nullptr for none.
const OperationInfo* FindObjectOperation(std::string_view name);

}  // namespace engine
