/*
 * Passes the registry on to the Animator's own registration function.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    RegisterAnimator(registry);
}

}  // namespace engine
