#pragma once
// Steps every enabled animator of an active object once a frame, in creation order, after Update and the
// sequences and before LateUpdate.

#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class Animator;
class Scene;

class AnimationSystem final : public SceneSystem {
public:
    explicit AnimationSystem(Scene&) {}
    void BeforeLateUpdate() override;

    static const std::vector<Animator*>& allAnimators();
};

}  // namespace engine
