/*
 * Keeps the torch in one of two states, told apart by `work`: lying, when a tap can take it, and
 * taken, when LateUpdate trails the hold point and taps are ignored. The collider is switched
 * along with the flag.
 */
#include "player/HoldTorch.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

constexpr float kReach = 3.0f;
constexpr float kFollowBlend = 0.1f;  // per frame, whatever the frame time

}  // namespace

void HoldTorch::Start() {
    pos = transform().position();
    rot = transform().rotation();
}

void HoldTorch::OnMouseDown() {
    if (work) return;
    // Reach is measured from the hold point, and exactly 3 units is already too far.
    if (glm::distance(target->position(), transform().position()) >= kReach) return;
    pickUpSound->Play();
    col->enabled = false;
    work = true;
}

void HoldTorch::LateUpdate() {
    if (!work) return;
    // The position jumps straight to the hand on the first frame, while the rotation eases in.
    transform().SetPosition(target->position());
    transform().SetRotation(engine::Lerp(transform().rotation(), target->rotation(), kFollowBlend));
}

void HoldTorch::ResetTorch() {
    // Cleared along with the move, or the next LateUpdate would carry the torch back to the hand.
    work = false;
    transform().SetPosition(pos);
    transform().SetRotation(rot);
    col->enabled = true;
}

void RegisterHoldTorch(engine::TypeRegistry& registry) {
    registry.Add<HoldTorch>("HoldTorch")
        .Field("target", &HoldTorch::target)
        .Required()
        .Field("col", &HoldTorch::col)
        .Required()
        .Field("pickUpSound", &HoldTorch::pickUpSound)
        .Required()
        .State("work", &HoldTorch::work)
        .State("pos", &HoldTorch::pos)
        .State("rot", &HoldTorch::rot)
        .Operation("ResetTorch", &HoldTorch::ResetTorch);
}

}  // namespace game
