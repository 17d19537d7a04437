/*
 * Owns the TypeInfo of each registered component type and finds it by name, by C++ type or from a
 * component; InvokeByName builds on that to turn an operation's name into a delayed call.
 */
#include "engine/registry/TypeRegistry.h"

#include <cassert>

#include "engine/scene/DebugLog.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Insert(std::string typeName, std::type_index type) {
    assert(!Find(typeName) && !Find(type) && "each type registers once");
    // Each TypeInfo has its own allocation, so the reference a TypeBuilder holds stays valid as
    // `types_` grows.
    types_.push_back(std::make_unique<TypeInfo>(std::move(typeName), type));
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) const {
    for (const auto& info : types_) {
        if (info->name == typeName) return info.get();
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& info : types_) {
        if (info->type == type) return info.get();
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(const Component& component) const {
    // The match is exact: a registered base class does not stand in for an unregistered derived
    // one.
    return Find(typeid(component));
}

void InvokeByName(Behaviour& behaviour, std::string_view operation, float delaySeconds,
                  const TypeRegistry& registry) {
    const TypeInfo* info = registry.Find(behaviour);
    const OperationInfo* found = info ? info->FindOperation(operation) : nullptr;
    if (!found) {
        DebugLog("Invoke: " + std::string(info ? info->name : "unregistered type") + " has no operation \"" +
                 std::string(operation) + "\"");
        return;
    }
    // The target is looked up again when the delay ends, and nothing is called if it is null by
    // then. The empty argument makes an operation that takes a float receive 0.
    behaviour.InvokeCall(delaySeconds, [target = Ref<Behaviour>(behaviour), call = found->call] {
        if (Behaviour* b = target.get()) call(*b, OperationArgument{});
    });
}

}  // namespace engine
