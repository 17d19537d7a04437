#pragma once
// Activates a list of scene objects when it is created, once per scene load. Saves nothing.

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class EnableOnAwake : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;  // activated in this order

    void Awake() override;
};

void RegisterEnableOnAwake(engine::TypeRegistry& registry);

}  // namespace game
