// Whether a skinned mesh is inside the view of an enabled camera, decided once per frame after LateUpdate.

#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/VisibilitySystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::SkinnedMeshRenderer;
using engine::Vec3;

// Moves its object to `target` in LateUpdate, as animation and head-look code does.
class LateMover : public engine::Behaviour {
public:
    Vec3 target{0.0f};
    void LateUpdate() override { transform().SetPosition(target); }
};

class SkinnedMeshRendererTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { engine::Screen::SetSize(1280, 720); }

    // A camera at the origin looking along +z (60 degrees vertically, far plane 100) and a unit box.
    void Build(Vec3 meshPosition) {
        Load([&](engine::Scene& s) {
            auto& eye = s.CreateObject("Camera");
            eye.tag = "MainCamera";
            camera = &eye.AddComponent<Camera>();
            camera->farClipPlane = 100.0f;
            auto& monster = s.CreateObject("Monster");
            monster.transform().SetPosition(meshPosition);
            mesh = &monster.AddComponent<SkinnedMeshRenderer>();
        });
    }

    Camera* camera = nullptr;
    SkinnedMeshRenderer* mesh = nullptr;
};

TEST_F(SkinnedMeshRendererTest, VisibleOnlyInsideTheView) {
    struct Case {
        const char* where;
        Vec3 position;
        bool visible;
    };
    // At 10 units ahead the view reaches about 5.8 units up and 10.3 to the side.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far to the side", {30, 0, 10}, false},
        {"just inside the right edge", {10.6f, 0, 10}, true},
        {"just past the right edge", {11.4f, 0, 10}, false},
        {"above the top edge", {0, 7, 10}, false},
        {"beyond the far plane", {0, 0, 101}, false},
        {"straddling the far plane", {0, 0, 100.3f}, true},
        {"around the camera", {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        Build(c.position);
        EXPECT_FALSE(mesh->isVisible()) << "nothing is decided before the first frame";
        Frames(1);
        EXPECT_EQ(mesh->isVisible(), c.visible) << c.where;
    }
}

TEST_F(SkinnedMeshRendererTest, FollowsTheFinalPoseOfTheFrame) {
    Build({0, 0, 10});
    auto& mover = mesh->gameObject().AddComponent<LateMover>();
    mover.target = {0, 0, -10};
    Frames(1);
    EXPECT_FALSE(mesh->isVisible()) << "moved out of view in LateUpdate of the same frame";
    mover.target = {0, 0, 10};
    Frames(1);
    EXPECT_TRUE(mesh->isVisible());
}

TEST_F(SkinnedMeshRendererTest, OnlyEnabledCamerasSee) {
    Build({0, 0, 10});
    Frames(1);
    ASSERT_TRUE(mesh->isVisible());
    camera->enabled = false;
    Frames(1);
    EXPECT_FALSE(mesh->isVisible());

    // Any enabled camera counts, tagged or not: one looking back sees a mesh behind the first.
    auto& back = scene().CreateObject("Rear Camera");
    back.transform().SetEulerAngles({0, 180, 0});
    back.AddComponent<Camera>();
    mesh->transform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_TRUE(mesh->isVisible());
}

TEST_F(SkinnedMeshRendererTest, ADisabledRendererIsNotVisible) {
    Build({0, 0, 10});
    Frames(1);
    ASSERT_TRUE(mesh->isVisible());
    mesh->enabled = false;
    EXPECT_FALSE(mesh->isVisible());
    Frames(1);
    EXPECT_FALSE(mesh->isVisible());
    mesh->gameObject().SetActive(false);
    mesh->enabled = true;
    Frames(1);
    EXPECT_FALSE(mesh->isVisible()) << "its object is inactive";
}

}  // namespace
