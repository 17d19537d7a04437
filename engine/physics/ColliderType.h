#pragma once
// The registration every collider type starts from: its name and the fields all colliders share.

#include <string>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

template <class T>
TypeBuilder<T> AddCollider(TypeRegistry& registry, std::string name) {
    TypeBuilder<T> builder = registry.Add<T>(std::move(name));
    builder.Field("isTrigger", &Collider::isTrigger)
        .Field("ignoreRaycast", &Collider::ignoreRaycast)
        .Field("navigationStatic", &Collider::navigationStatic);
    return builder;
}

}  // namespace engine
