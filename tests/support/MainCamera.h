#pragma once
// The camera a drawing test looks through: "Main Camera", tagged MainCamera, at `position` looking
// along +z (tests turn or extend it).

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace testing_support {

inline engine::GameObject& AddMainCamera(engine::Scene& scene, engine::Vec3 position = {0.0f, 0.0f, -6.0f}) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition(position);
    camera.AddComponent<engine::Camera>();
    return camera;
}

}  // namespace testing_support
