#pragma once
// A perspective camera looking along its object's +z. Screen pixels have their origin at the bottom left.

#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;  // cameras draw in increasing depth

    // The first enabled camera tagged "MainCamera" in creation order, or nullptr.
    static Camera* main();
    // Every enabled camera of active objects, in creation order.
    static const std::vector<Camera*>& allCameras();

    // A ray from the near plane through `pixel` (origin bottom left) of the current screen.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // The pixel where `world` projects (origin bottom left) and its depth along the view (z); a point
    // behind the camera has a negative z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Pixel to viewport coordinates: (0, 0) bottom left, (1, 1) top right.
    static Vec2 ScreenToViewportPoint(Vec2 pixel);

    // The matrices the renderer draws with, so that drawing and picking agree.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

void RegisterCamera(TypeRegistry& registry);

}  // namespace engine
