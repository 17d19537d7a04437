#pragma once
// A per-scene service that takes part in fixed moments of the frame (physics, navigation, audio, drawing).
// Systems are created on first use and called in the order they were created.

#include <optional>

#include "engine/math/Ray.h"

namespace engine {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    // One fixed physics step of `step` seconds, with its messages.
    virtual void FixedStep(float /*step*/) {}
    // Presses of the primary pointer on colliders: `press` is the main camera's ray through a fresh
    // press this frame, or empty.
    virtual void DeliverPointer(const std::optional<Ray>& /*press*/) {}
    // After every Update: agents move along their paths.
    virtual void AfterUpdate() {}
    // After Update and the sequences, before LateUpdate: animation poses the bones, so that LateUpdate
    // (a head turned toward its target) has the last word on them.
    virtual void BeforeLateUpdate() {}
    // After every LateUpdate: sound and visibility follow the final poses.
    virtual void AfterLateUpdate() {}
    virtual void Draw() {}
    // The scene is about to destroy every object: a system may let go of them all at once here, rather
    // than one by one as their components are disabled and destroyed.
    virtual void BeforeUnload() {}
};

}  // namespace engine
