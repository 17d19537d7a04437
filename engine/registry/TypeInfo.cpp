/*
 * Looks up a type's fields and operations by exact name, scanning in registration order and
 * returning null when none matches.
 */
#include "engine/registry/TypeInfo.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        // Points into the vector, so registering another field may leave it dangling.
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const OperationInfo& operation : operations) {
        if (operation.name == operationName) return &operation;
    }
    return nullptr;
}

}  // namespace engine
