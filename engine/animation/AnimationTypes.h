#pragma once
// Registers the animation components, one line per type in AnimationTypes.cpp; each type's fields are
// registered beside its class (engine/animation/Animator.cpp).

namespace engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
