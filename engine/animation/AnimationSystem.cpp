/*
 * Reads the frame's time step once and gives it to every listed animator, whose own OnEnable and
 * OnDisable keep that list.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/Time.h"

namespace engine {

const std::vector<Animator*>& AnimationSystem::allAnimators() {
    return EnabledInCreationOrder<Animator>::list();
}

void AnimationSystem::BeforeLateUpdate() {
    const float dt = Time::deltaTime();
    for (Animator* animator : allAnimators()) animator->Step(dt);
}

}  // namespace engine
