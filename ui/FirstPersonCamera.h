#pragma once
// A look-only view: the look axes turn the object about y (yaw) and its first child, the camera, about x
// (pitch), optionally eased and with both angles optionally limited. It never moves anything.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class FirstPersonCamera : public engine::Behaviour {
public:
    // Configured in the scene.
    float XSensitivity = 2.0f;  // degrees of yaw per unit of "Mouse_X" per frame
    float YSensitivity = 2.0f;  // degrees of pitch per unit of "Mouse_Y" per frame
    bool clampVerticalRotation = true;
    bool clampHorizontalRotation = false;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    float MinimumY = -90.0f;  // relative to the parent's orientation
    float MaximumY = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;  // easing fraction per second of frame time

    // State, taken at the first enable.
    engine::Quat characterTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat cameraTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> _character;
    engine::Ref<engine::GameObject> _camera;

    void Start() override;
    void Update() override { LookRotation(); }
    void LookRotation();

    // Limit the angle about x (pitch) or y (yaw); the results are unnormalised (w = 1).
    engine::Quat ClampRotationAroundXAxis(engine::Quat q) const;
    engine::Quat ClampRotationAroundYAxis(engine::Quat q) const;
};

void RegisterFirstPersonCamera(engine::TypeRegistry& registry);

}  // namespace game
