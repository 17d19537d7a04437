// What a renderer draws and the world box around it.

#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::MeshRenderer;
using engine::Vec3;

class RendererTest : public testing_support::EngineFixture {
protected:
    // Builds a scene with a single object and returns its renderer. The pointer is filled inside
    // the callback, so Load must have run it before returning. The reference belongs to the
    // scene's object and is valid only while that lives.
    MeshRenderer& Make(Vec3 position, Vec3 euler, Vec3 scale, const char* mesh) {
        MeshRenderer* renderer = nullptr;
        Load([&](engine::Scene& s) {
            auto& object = s.CreateObject("Thing");
            object.transform().SetPosition(position);
            object.transform().SetEulerAngles(euler);
            object.transform().SetLocalScale(scale);
            renderer = &object.AddComponent<MeshRenderer>();
            renderer->mesh = mesh;
        });
        return *renderer;
    }
};

TEST_F(RendererTest, BoundsFollowPositionRotationAndScale) {
    struct Case {
        const char* mesh;
        Vec3 euler;
        Vec3 scale;
        Vec3 size;
    };
    // The sizes are those of the axis-aligned world box. A 90 degree yaw moves the doubled x side
    // to z, giving {1, 1, 2}; at 45 degrees a unit box spans cos 45 + sin 45 = sqrt(2) on x and z.
    // The capsule, 2 tall, lies along x after a roll of 90, and the plane's 10 units halve to 5.
    const Case cases[] = {
        {"box", {0, 0, 0}, {2, 1, 1}, {2, 1, 1}},
        {"box", {0, 90, 0}, {2, 1, 1}, {1, 1, 2}},
        {"box", {0, 45, 0}, {1, 1, 1}, {std::sqrt(2.0f), 1, std::sqrt(2.0f)}},
        {"capsule", {0, 0, 90}, {1, 1, 1}, {2, 1, 1}},
        {"plane", {0, 0, 0}, {0.5f, 1, 0.5f}, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        const engine::Bounds box = Make({1, 2, 3}, c.euler, c.scale, c.mesh).bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(box.size[axis], c.size[axis], 1e-4f) << c.mesh << " axis " << axis;
            // Primitives are centred on their own origin, so neither rotation nor scale may shift
            // the centre away from the object's position.
            EXPECT_NEAR(box.center[axis], Vec3(1, 2, 3)[axis], 1e-4f) << c.mesh << " axis " << axis;
        }
    }
}

TEST_F(RendererTest, AModelReplacesThePrimitiveAndAnUnknownMeshDrawsNothing) {
    MeshRenderer& renderer = Make({1, 2, 3}, {0, 0, 0}, {1, 1, 1}, "teapot");
    EXPECT_EQ(renderer.primitiveMesh(), nullptr);
    EXPECT_EQ(renderer.bounds().size, Vec3(0.0f));
    // With nothing to draw the box shrinks to a point at the object, not at the world origin.
    EXPECT_EQ(renderer.bounds().center, Vec3(1, 2, 3));

    auto model = std::make_shared<engine::Model>();
    engine::ModelPart part;
    part.mesh.positions = {{0, 0, 0}, {4, 0, 0}, {0, 1, 0}};
    // The positions are filled in by hand, so the box must be computed explicitly, and before
    // push_back, which stores a copy of the part.
    part.mesh.RecalculateBounds();
    model->parts.push_back(part);
    renderer.SetModel(model, "models/triangle.obj");
    EXPECT_EQ(renderer.primitiveMesh(), nullptr);
    EXPECT_NEAR(renderer.bounds().size.x, 4.0f, 1e-5f);
    // The triangle starts at x = 0 in model space and the object stands at x = 1, so the box runs
    // from 1 to 5: a model need not be centred on its object.
    EXPECT_NEAR(renderer.bounds().min().x, 1.0f, 1e-5f);
}

TEST_F(RendererTest, EnabledListsKeepCreationOrder) {
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
    engine::Light* lamp = nullptr;
    Load([&](engine::Scene& s) {
        first = &s.CreateObject("A").AddComponent<MeshRenderer>();
        second = &s.CreateObject("B").AddComponent<MeshRenderer>();
        lamp = &s.CreateObject("Lamp").AddComponent<engine::Light>();
    });
    // A list that merely appended on enable would now hold second before first.
    first->enabled = false;
    first->enabled = true;
    EXPECT_EQ(MeshRenderer::allMeshRenderers(), (std::vector<MeshRenderer*>{first, second}));
    // Deactivating the object, with the component's own flag untouched, must also take the light
    // out of the list.
    lamp->gameObject().SetActive(false);
    EXPECT_TRUE(engine::Light::allLights().empty());
    scene().DestroyAll();
    // The list holds raw pointers, so an entry left after destruction would dangle.
    EXPECT_TRUE(MeshRenderer::allMeshRenderers().empty());
}

}  // namespace
