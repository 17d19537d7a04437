#pragma once
// Decides once per frame, after LateUpdate, which skinned renderers the enabled cameras see.

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

class VisibilitySystem final : public SceneSystem {
public:
    explicit VisibilitySystem(Scene&) {}
    void AfterLateUpdate() override;
};

// True when some part of `box` may lie inside the view volume of `viewProjection` (projection × view):
// false only when all eight corners are outside one clip plane.
bool BoundsInView(const Bounds& box, const Mat4& viewProjection);

}  // namespace engine
