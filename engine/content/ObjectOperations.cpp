/*
 * Looks up by name the operations that an object offers through its Transform.
 */
#include "engine/content/ObjectOperations.h"

#include <array>

#include "engine/registry/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace engine {

const OperationInfo* FindObjectOperation(std::string_view name) {
    // Static, so the returned pointer stays valid after the call; BoundOperation keeps it.
    static const std::array<OperationInfo, 1> operations = {
        OperationInfo{"SetActive", 1,
                      [](Component& transform, const OperationArgument& argument) {
                          // An argument that holds no bool counts as false and deactivates the
                          // object.
                          const bool* active = std::get_if<bool>(&argument);
                          transform.gameObject().SetActive(active && *active);
                      }},
    };
    for (const OperationInfo& operation : operations) {
        if (operation.name == name) return &operation;
    }
    return nullptr;
}

}  // namespace engine
