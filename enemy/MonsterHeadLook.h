#pragma once
// Turns the monster's neck toward the player while the monster is on screen, tracking the player, and
// the player is ahead of it; otherwise holds the neck in its rest pose, or in its dying pose while a
// catch's death sequence runs. Saves nothing.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class MonsterHeadLook : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> neckBone;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedRenderer;  // only its visibility is read

    // Runtime state of the last frame, kept for dumps.
    engine::Vec3 lookVector{0.0f};                         // unit vector from the neck to the aim point
    engine::Quat lookDirection = engine::IdentityRotation();  // of the last tracking frame
    engine::Quat lookRotation = engine::IdentityRotation();   // the neck's target of the last tracking frame

    void Update() override;

private:
    bool Tracks() const;
};

void RegisterMonsterHeadLook(engine::TypeRegistry& registry);

}  // namespace game
