#pragma once
// The registry of component types that scene files, the checker, state dumps, UI bindings and calls by
// name all use. Each type registers itself beside its class, from a function declared after the class:
//
//   // engine/physics/BoxCollider.cpp
//   void RegisterBoxCollider(TypeRegistry& registry) {
//       registry.Add<BoxCollider>("BoxCollider").Field("center", &BoxCollider::center) ...;
//   }
//
// and its module's list calls it, one line per type (RegisterPhysicsTypes in engine/physics/
// PhysicsTypes.cpp), which the catalogue (app/catalog/AllTypes.cpp) calls at startup. Plain calls, not
// static registration objects, so that no type is dropped by the linker and the order of registration,
// which dumps list statics in, stays fixed. TypeBuilder.h lists what a type can declare. Link the
// library `engine_registry` to register.
// Every Behaviour also takes "enabled" in files and dumps without registering it.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry of the running program, filled by the catalogue.
    static TypeRegistry& Global();

    // Registers T (a default-constructible component, not Transform) under `typeName`, once.
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T> TypeBuilder<T> Add(
        std::string typeName) {
        TypeInfo& info = Insert(std::move(typeName), typeid(T));
        info.addTo = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        info.isBehaviour = std::derived_from<T, Behaviour>;
        return TypeBuilder<T>(info);
    }

    const TypeInfo* Find(std::string_view typeName) const;
    const TypeInfo* Find(std::type_index type) const;
    // By the component's dynamic type; nullptr for unregistered types.
    const TypeInfo* Find(const Component& component) const;

    // Every type in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    TypeInfo& Insert(std::string typeName, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Calls the operation named `operation` of `behaviour`'s registered type after `delaySeconds` of scene
// time (as Behaviour::Invoke does for a method), unless the behaviour is destroyed first. An unknown type
// or operation logs one line and calls nothing.
void InvokeByName(Behaviour& behaviour, std::string_view operation, float delaySeconds,
                  const TypeRegistry& registry = TypeRegistry::Global());

}  // namespace engine
