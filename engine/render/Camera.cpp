/*
 * Keeps the list of enabled cameras and converts between screen pixels, world space and clip
 * space. OnEnable and OnDisable maintain the shared list that main() searches. The point
 * conversions and the matrices use the same field of view, screen aspect and unscaled transform,
 * so a change to one must be made in the others or picking will no longer match the picture.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/GameObject.h"

namespace engine {

using EnabledCameras = EnabledInCreationOrder<Camera>;

const std::vector<Camera*>& Camera::allCameras() {
    return EnabledCameras::list();
}

// Disabled cameras are not in the list and cannot be returned; nullptr when no enabled one has the
// tag.
Camera* Camera::main() {
    for (Camera* camera : EnabledCameras::list()) {
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

// A camera re-enabled later still ranks by when it was made.
void Camera::OnEnable() {
    EnabledCameras::Add(*this);
}

void Camera::OnDisable() {
    EnabledCameras::Remove(*this);
}

Vec2 Camera::ScreenToViewportPoint(Vec2 pixel) {
    return {pixel.x / static_cast<float>(Screen::width()), pixel.y / static_cast<float>(Screen::height())};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    Vec2 viewport = ScreenToViewportPoint(pixel);
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The point at depth 1 seen through the pixel. With a 90 degree field of view and aspect 2,
    // the right edge gives x = 1 * 1 * 2 = 2.
    Vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Screen::aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf,
               1.0f};
    Quat rotation = transform().rotation();
    // Since `local` has depth 1, scaling it by nearClipPlane puts the ray's start on the near
    // plane, not at the camera.
    Vec3 origin = transform().position() + rotation * (local * nearClipPlane);
    return {origin, glm::normalize(rotation * local)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float z = local.z;
    // Avoids dividing by zero for points level with the camera. The true depth is still returned
    // as z, negative behind the camera, where x and y come out mirrored, so callers should test z
    // first.
    float safeZ = std::abs(z) > 1e-6f ? z : 1e-6f;
    float viewportX = (local.x / (safeZ * tanHalf * Screen::aspect()) + 1.0f) * 0.5f;
    float viewportY = (local.y / (safeZ * tanHalf) + 1.0f) * 0.5f;
    return {viewportX * static_cast<float>(Screen::width()), viewportY * static_cast<float>(Screen::height()),
            z};
}

Mat4 Camera::viewMatrix() const {
    Mat4 world = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    // Our axes are left-handed (x right, y up, z forward), so the projection is too.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Screen::aspect(), nearClipPlane, farClipPlane);
}

void RegisterCamera(TypeRegistry& registry) {
    registry.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth);
}

}  // namespace engine
