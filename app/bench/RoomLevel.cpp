/*
 * Builds a lit, furnished room out of primitive meshes and turns a camera inside it. The builder
 * creates the render settings, camera and lights, and adds shapes through a helper that returns
 * each one's triangle count. Two loops sum those counts and stop once the figure and the furniture
 * reach their targets, so the number of objects follows from how finely the primitives are
 * divided. RoomPan, attached to the camera, then swings the heading at every update.
 */
#include "app/bench/RoomLevel.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace nightwake::bench {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kHalfRoom = 20.0f;
constexpr float kHeight = 5.5f;

// The mesh name doubles as the object's name and must be one that PrimitiveMesh knows, since the
// result is used at once to count triangles. The caller adds the count to a total or ignores it.
int AddShape(engine::Scene& scene, const char* mesh, Vec3 position, Vec3 scale, Color color) {
    auto& object = scene.CreateObject(mesh);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    return engine::PrimitiveMesh(mesh)->triangleCount();
}

// Returns the light so that the caller can set what only some lights need, such as the spot angle
// or shadows.
engine::Light& AddLight(engine::GameObject& object, engine::LightType type, float range, float intensity,
                        Color color) {
    auto& light = object.AddComponent<engine::Light>();
    light.type = type;
    light.range = range;
    light.intensity = intensity;
    light.color = color;
    return light;
}

}  // namespace

void BuildRoomLevel(engine::Scene& scene) {
    auto& settings = scene.CreateObject("Settings").AddComponent<engine::RenderSettings>();
    settings.ambientLight = {0.04f, 0.04f, 0.05f, 1.0f};
    settings.fog = true;
    settings.fogMode = engine::FogMode::Exponential;
    settings.fogColor = {0.01f, 0.01f, 0.02f, 1.0f};
    settings.fogDensity = 0.05f;
    settings.toneMapping = true;
    settings.gammaCorrection = true;
    settings.vignette = true;
    settings.filmGrain = true;

    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 2.7f, -17});
    camera.AddComponent<engine::Camera>().fieldOfView = 65.0f;
    camera.AddComponent<RoomPan>();
    auto& torch = scene.CreateObject("Torch");
    // As a child of the camera the torch turns with RoomPan's sweep; its position is an offset
    // from the camera.
    torch.transform().SetParent(&camera.transform());
    torch.transform().SetLocalPosition({0.3f, -0.4f, 0.5f});
    AddLight(torch, engine::LightType::Spot, 18.0f, 2.0f, {1.0f, 0.95f, 0.8f, 1}).spotAngle = 50.0f;
    torch.GetComponent<engine::Light>()->shadows = true;

    auto& moon = scene.CreateObject("Moon");
    moon.transform().SetEulerAngles({55, 30, 0});
    AddLight(moon, engine::LightType::Directional, 0.0f, 0.15f, {0.6f, 0.7f, 1.0f, 1}).shadows = true;

    const Color wall{0.45f, 0.42f, 0.38f, 1};
    AddShape(scene, "box", {0, -0.5f, 0}, {2 * kHalfRoom, 1, 2 * kHalfRoom}, {0.3f, 0.25f, 0.2f, 1});
    // Each pass adds one wall across z, one across x and half the ceiling. A ceiling half is 18
    // wide and centred 11 from the middle, so it covers 2 to 20 and the gap runs from x = -2 to 2.
    for (float side : {-1.0f, 1.0f}) {
        AddShape(scene, "box", {0, kHeight * 0.5f, side * kHalfRoom}, {2 * kHalfRoom, kHeight, 0.5f}, wall);
        AddShape(scene, "box", {side * kHalfRoom, kHeight * 0.5f, 0}, {0.5f, kHeight, 2 * kHalfRoom}, wall);
        // The ceiling in two halves, with a gap the moon shines through.
        AddShape(scene, "box", {side * 11.0f, kHeight, 0}, {18, 0.3f, 2 * kHalfRoom}, wall);
    }

    // The figure: a body, a head and limbs, where the skinned monster stands.
    int figure = 0;
    const Color skin{0.55f, 0.5f, 0.45f, 1};
    // The body parts count toward the figure's triangles, and the loop below only fills up what
    // they leave short.
    figure += AddShape(scene, "capsule", {0, 1.6f, 2}, {0.7f, 0.8f, 0.5f}, skin);
    figure += AddShape(scene, "sphere", {0, 2.7f, 2}, Vec3(0.5f), skin);
    for (float side : {-1.0f, 1.0f}) {
        figure += AddShape(scene, "capsule", {side * 0.5f, 1.7f, 2}, {0.2f, 0.6f, 0.2f}, skin);
        figure += AddShape(scene, "capsule", {side * 0.2f, 0.5f, 2}, {0.25f, 0.5f, 0.25f}, skin);
    }
    // Small spheres stacked three to a row just in front of the body, on the camera's side: i = 4
    // lands at x = 0, y = 1.45. The last one may carry the total past the target.
    for (int i = 0; figure < kFigureTriangles; ++i) {
        figure +=
            AddShape(scene, "sphere",
                     {0.3f * static_cast<float>(i % 3 - 1), 1.2f + 0.25f * static_cast<float>(i / 3), 1.75f},
                     Vec3(0.18f), skin);
    }
    auto& figureLamp = scene.CreateObject("Figure Lamp");
    figureLamp.transform().SetPosition({0, 4.8f, 0});
    AddLight(figureLamp, engine::LightType::Point, 9.0f, 0.8f, {1.0f, 0.6f, 0.4f, 1}).shadows = true;

    // Furniture in rows along both sides, until the room holds its triangles.
    int triangles = 0;
    const char* kinds[] = {"sphere", "cylinder", "capsule", "box"};
    // Shapes alternate left and right, so two share each row number. The row picks both the
    // distance from the middle and the kind: i = 11 is on the right with row 5, giving a cylinder
    // at x = 9, z = -12.4. After four distances the next group starts 2.6 further along z.
    for (int i = 0; triangles < kRoomTriangles; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const int row = i / 2;
        const Vec3 at{side * (6.0f + 3.0f * static_cast<float>(row % 4)), 0.8f,
                      -15.0f + 2.6f * static_cast<float>(row / 4)};
        triangles += AddShape(scene, kinds[row % 4], at, {1.2f, 0.8f, 1.2f}, {0.5f, 0.4f, 0.3f, 1});
    }

    // Eight lamps along the walls.
    for (int i = 0; i < 8; ++i) {
        auto& lamp = scene.CreateObject("Lamp");
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Four pairs at z = -15, -5, 5 and 15. Unlike the other lights these are not given
        // shadows.
        lamp.transform().SetPosition({side * 15.0f, 4.0f, -15.0f + 10.0f * static_cast<float>(i / 2)});
        AddLight(lamp, engine::LightType::Point, 8.0f, 0.5f, {0.9f, 0.8f, 0.6f, 1});
    }
}

void RoomPan::Update() {
    heading_ += direction_ * kDegreesPerSecond * engine::Time::deltaTime();
    // The turn comes after the step, so the view may pass the limit by up to one frame's turn, 0.4
    // degrees at 0.02 s.
    if (heading_ > kSweepDegrees || heading_ < -kSweepDegrees) direction_ = -direction_;
    transform().SetEulerAngles({10.0f, heading_, 0.0f});
}

}  // namespace nightwake::bench
