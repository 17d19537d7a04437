#pragma once
// The level the `peer` and `scale` workloads run, built in code from a seed so that another engine can
// build the very same one (scripts/bench/peer.gd draws the same numbers from the same generator):
//   a 100 x 115 static floor (top at y = 0), 50 static 1 x 3 x 10 walls at seeded places (|x| <= 45,
//   |z| <= 52.5), turned 0 or 90 degrees, 200 dynamic unit boxes of mass 1 dropped from 5 to 15 units,
//   and one character capsule (radius 0.4, height 1.8) at the centre that PeerWalk moves.
// `scale` adds N static unit crates standing on the floor and N more dynamic boxes, also seeded.

#include <cstdint>

#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CharacterController;
class Scene;
}  // namespace engine

namespace nightwake::bench {

struct PeerLevelSettings {
    std::uint32_t seed = 20240601;
    int extraStatic = 0;
    int extraDynamic = 0;
};

// The same numbers on every platform and in GDScript: xorshift32, floats from the top 24 bits.
class SeededNumbers {
public:
    explicit SeededNumbers(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    // Uniform in [low, high).
    float Between(float low, float high);

private:
    std::uint32_t state_;
};

// Builds the level into `scene` (its lifecycle not started).
void BuildPeerLevel(engine::Scene& scene, const PeerLevelSettings& settings);

// Each frame: walks the character at 4 units a second under gravity 9.8 with its heading turning at
// 0.3 rad/s, casts 10 rays of 30 units in a fan of +-45 degrees from chest height, and every 50 frames
// asks for a path across the level.
class PeerWalk : public engine::Behaviour {
public:
    static constexpr float kSpeed = 4.0f;
    static constexpr float kGravity = 9.8f;
    static constexpr float kTurnRate = 0.3f;
    static constexpr int kRays = 10;
    static constexpr float kRayLength = 30.0f;
    static constexpr float kFanHalfAngle = 0.7853982f;  // 45 degrees
    static constexpr float kChestHeight = 0.4f;          // above the capsule's centre
    static constexpr int kPathEvery = 50;

    void Awake() override;
    void Update() override;

    // What the run saw, so a caller can tell it did the work.
    int rayHits() const { return rayHits_; }
    int pathsFound() const { return pathsFound_; }

private:
    engine::CharacterController* controller_ = nullptr;
    float heading_ = 0.0f;
    float fallSpeed_ = 0.0f;
    int frame_ = 0;
    int rayHits_ = 0;
    int pathsFound_ = 0;
    engine::NavMeshPath path_;
};

}  // namespace nightwake::bench
