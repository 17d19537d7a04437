#pragma once
// The level of the `room` workload, the drawing budget's scene, built in code: a closed 40 x 40 room
// with walls, floor and ceiling, rows of furniture-sized shapes making about 40k triangles, a figure of
// about 5k triangles in the middle (static shapes standing in for the skinned monster, which counts the
// same triangles once skinned meshes draw), 8 point lamps, and 3 shadow-casting lights: the player's
// torch, the moon through the open ceiling, and the lamp over the figure. RoomPan turns the view.

#include "engine/scene/Behaviour.h"

namespace engine {
class Scene;
}  // namespace engine

namespace nightwake::bench {

// Triangles of the room's shapes and of the figure, which the builder reaches or passes.
inline constexpr int kRoomTriangles = 40000;
inline constexpr int kFigureTriangles = 5000;

// Builds the room into `scene` (its lifecycle not started).
void BuildRoomLevel(engine::Scene& scene);

// Sweeps the camera's heading 40 degrees each way at 20 degrees a second, the torch in hand.
class RoomPan : public engine::Behaviour {
public:
    static constexpr float kSweepDegrees = 40.0f;
    static constexpr float kDegreesPerSecond = 20.0f;

    void Update() override;

private:
    float heading_ = 0.0f;
    float direction_ = 1.0f;
};

}  // namespace nightwake::bench
