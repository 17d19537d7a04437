#pragma once
// The torch: lies at its place until the player taps it from within reach, then follows its hold point
// until ResetTorch puts it back where the scene placed it. Whether it was taken is not saved.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class HoldTorch : public engine::Behaviour {
public:
    // Configured in the scene.
    engine::Ref<engine::Transform> target;  // the hold point
    engine::Ref<engine::Collider> col;      // the tap target while lying; off while taken
    engine::Ref<engine::AudioSource> pickUpSound;

    // Taken and following `target`; read by PlayerInteraction when hiding.
    bool work = false;
    // The world pose at the start of the scene, where ResetTorch puts it back.
    engine::Vec3 pos{0.0f};
    engine::Quat rot = engine::IdentityRotation();

    // Lays the torch back at its starting pose, not taken.
    void ResetTorch();

    void Start() override;
    void LateUpdate() override;
    void OnMouseDown() override;
};

void RegisterHoldTorch(engine::TypeRegistry& registry);

}  // namespace game
