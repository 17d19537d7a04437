/*
 * Builds a seeded physics level and drives one character through it as a steady load. A single
 * number generator feeds the whole builder, so the order of the draws is part of the level:
 * moving, adding or dropping one changes everything placed after it. The builder attaches PeerWalk
 * to the walker last, and each update then moves the capsule, casts its rays and now and then
 * queries the navmesh, counting hits and complete paths.
 */
#include "app/bench/PeerLevel.h"

#include <cmath>

#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace nightwake::bench {
namespace {

using engine::Vec3;

constexpr float kFloorWidth = 100.0f;
constexpr float kFloorDepth = 115.0f;
constexpr int kWalls = 50;
constexpr int kBoxes = 200;
// Half the floor less half a wall's length, so a wall's long side never hangs over the edge: 100 /
// 2 - 10 / 2 = 45, and 115 / 2 - 5 = 52.5.
constexpr float kPlaceX = 45.0f;
constexpr float kPlaceZ = 52.5f;
// Path ends near opposite corners of the floor.
constexpr Vec3 kPathFrom{-40.0f, 0.0f, -48.0f};
constexpr Vec3 kPathTo{40.0f, 0.0f, 48.0f};

engine::GameObject& AddBox(engine::Scene& scene, const char* name, Vec3 position, Vec3 size) {
    engine::GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>().size = size;
    return object;
}

void AddDynamicBox(engine::Scene& scene, SeededNumbers& numbers) {
    // Drawn in separate statements because C++ leaves the order of evaluating function arguments
    // open. The order is x, z, then y.
    const float x = numbers.Between(-kPlaceX, kPlaceX);
    const float z = numbers.Between(-kPlaceZ, kPlaceZ);
    const float y = numbers.Between(5.0f, 15.0f);
    AddBox(scene, "Box", Vec3(x, y, z), Vec3(1.0f)).AddComponent<engine::Rigidbody>().mass = 1.0f;
}

}  // namespace

float SeededNumbers::Between(float low, float high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly; divided by 2^24 the result stays
    // below 1.
    const float unit = static_cast<float>(state_ >> 8) / 16777216.0f;
    return low + (high - low) * unit;
}

void BuildPeerLevel(engine::Scene& scene, const PeerLevelSettings& settings) {
    SeededNumbers numbers(settings.seed);
    AddBox(scene, "Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(kFloorWidth, 1.0f, kFloorDepth))
        .GetComponent<engine::BoxCollider>()
        ->navigationStatic = true;
    for (int i = 0; i < kWalls; ++i) {
        const float x = numbers.Between(-kPlaceX, kPlaceX);
        const float z = numbers.Between(-kPlaceZ, kPlaceZ);
        const bool turned = numbers.Between(0.0f, 1.0f) < 0.5f;
        engine::GameObject& wall = AddBox(scene, "Wall", Vec3(x, 1.5f, z), Vec3(1.0f, 3.0f, 10.0f));
        if (turned) wall.transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
        wall.GetComponent<engine::BoxCollider>()->navigationStatic = true;
    }
    for (int i = 0; i < kBoxes; ++i) AddDynamicBox(scene, numbers);
    // The extras are drawn after the base level, so raising their number leaves the walls and the
    // first 200 boxes where they were.
    for (int i = 0; i < settings.extraStatic; ++i) {
        const float x = numbers.Between(-kPlaceX, kPlaceX);
        const float z = numbers.Between(-kPlaceZ, kPlaceZ);
        AddBox(scene, "Crate", Vec3(x, 0.5f, z), Vec3(1.0f));
    }
    for (int i = 0; i < settings.extraDynamic; ++i) AddDynamicBox(scene, numbers);

    engine::GameObject& walker = scene.CreateObject("Walker");
    // Half the capsule's height is 0.9, so it starts 0.05 above the floor.
    walker.transform().SetPosition(Vec3(0.0f, 0.95f, 0.0f));
    auto& controller = walker.AddComponent<engine::CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    walker.AddComponent<PeerWalk>();
}

void PeerWalk::Awake() { controller_ = gameObject().GetComponent<engine::CharacterController>(); }

void PeerWalk::Update() {
    const float dt = engine::Time::deltaTime();
    heading_ += kTurnRate * dt;
    // Gravity is added before the move, so even a grounded walker is pushed down a little: from
    // rest, a 0.02 s frame gives 0.196 units a second, about 0.004 units.
    fallSpeed_ += kGravity * dt;
    const Vec3 forward(std::sin(heading_), 0.0f, std::cos(heading_));
    controller_->Move(forward * (kSpeed * dt) + Vec3(0.0f, -fallSpeed_ * dt, 0.0f));
    if (controller_->isGrounded()) fallSpeed_ = 0.0f;

    const Vec3 chest = transform().position() + Vec3(0.0f, kChestHeight, 0.0f);
    for (int i = 0; i < kRays; ++i) {
        // Dividing by kRays - 1 puts a ray on both edges of the fan: ray 0 at -45 degrees, ray 9
        // at +45, 10 degrees apart.
        const float angle = heading_ - kFanHalfAngle + 2.0f * kFanHalfAngle * static_cast<float>(i) /
                                                           static_cast<float>(kRays - 1);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(chest, Vec3(std::sin(angle), 0.0f, std::cos(angle)), hit, kRayLength))
            ++rayHits_;
    }

    // Frame 0 already asks for a path, then frames 50, 100 and so on: 60 queries in 3000 frames.
    if (frame_++ % kPathEvery == 0) {
        engine::TiledNavMesh* mesh = scene().System<engine::NavMeshWorld>().navMesh();
        if (mesh && mesh->CalculatePath(kPathFrom, kPathTo, path_) == engine::NavMeshPathStatus::PathComplete)
            ++pathsFound_;
    }
}

}  // namespace nightwake::bench
