#pragma once
// Opens the credits letter when its object is tapped. Closing it is the letter's own business.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class ShowCredits : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> creditsLetter;  // configured in the scene

    void OnMouseDown() override;
};

void RegisterShowCredits(engine::TypeRegistry& registry);

}  // namespace game
