#pragma once
// The intro message: fades its panel in over about 2 s when its object first starts, holds it for 5.5 s
// and then removes it at once, without a fade-out. It runs once in the object's life.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

namespace game {

class HeadphonesMessage : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;  // configured in the scene: the whole panel

    void Start() override;

private:
    engine::Sequence Headphones();
};

void RegisterHeadphonesMessage(engine::TypeRegistry& registry);

}  // namespace game
