/*
 * Rebuilds the object's local height each frame from a stored phase and the two movement axes,
 * leaving its other local coordinates as they are.
 */
#include "player/HeadBobber.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

constexpr float kFullTurn = 6.2831855f;

}  // namespace

void HeadBobber::Update() {
    const float horizontal = engine::Input::GetAxis("Horizontal");
    const float vertical = engine::Input::GetAxis("Vertical");
    engine::Vec3 position = transform().localPosition();

    float height = midpoint;
    if (horizontal == 0.0f && vertical == 0.0f) {
        // Restarting the phase makes each walk begin at the midpoint, wherever the last one
        // stopped.
        timer = 0.0f;
    } else {
        // The wave uses the phase from before this frame's advance, so the first moving frame is sin(0).
        const float wave = std::sin(timer);
        timer += bobbingSpeed;
        // Subtracting a turn keeps the overshoot, so the wave has no jump: at 0.18 per frame the
        // 35th advance reaches 6.30 and wraps to about 0.017.
        if (timer > kFullTurn) timer -= kFullTurn;
        if (wave != 0.0f) {
            // The clamp stops a diagonal from doubling the bob. Axes of 0.3 and 0.4 give 0.7, so
            // an amplitude of 0.2 becomes 0.14.
            const float deflection = std::clamp(std::abs(horizontal) + std::abs(vertical), 0.0f, 1.0f);
            height = midpoint + wave * bobbingAmount * deflection;
        }
    }
    position.y = height;
    transform().SetLocalPosition(position);
}

void RegisterHeadBobber(engine::TypeRegistry& registry) {
    registry.Add<HeadBobber>("HeadBobber")
        .State("timer", &HeadBobber::timer)
        .Field("bobbingSpeed", &HeadBobber::bobbingSpeed)
        .Field("bobbingAmount", &HeadBobber::bobbingAmount)
        .Field("midpoint", &HeadBobber::midpoint);
}

}  // namespace game
