#include "engine/physics/CharacterController.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr int kMaxSlidePlanes = 4;
constexpr float kContactGap = 0.01f;  // the capsule stops this far before a surface
constexpr float kTinyMove = 1e-5f;

// Moves along `delta` until the first hit, stopping kContactGap before it.
struct SweepStep {
    Vec3 end;
    bool hit;
    SweepHit contact;
};

SweepStep SweepOnce(PhysicsWorld& world, const CharacterController& controller, Vec3 from, Vec3 delta) {
    SweepStep step{from + delta, false, {}};
    const float length = glm::length(delta);
    if (length < kTinyMove) return {from, false, {}};
    if (world.SweepCapsule(controller, from, from + delta, step.contact)) {
        step.hit = true;
        const float travel = std::max(0.0f, step.contact.fraction * length - kContactGap);
        step.end = from + delta * (travel / length);
    }
    return step;
}

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(Vec3) const {
    const float r = std::max(radius, 0.01f);
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, height - 2.0f * r));
}

CollisionFlags CharacterController::Move(Vec3 displacement) {
    const Vec3 offset = transform().rotation() * center;
    const Vec3 start = transform().position() + offset;
    const float dt = Time::deltaTime();
    if (!world()) {
        // Without collision the transform simply moves.
        transform().Translate(displacement);
        grounded_ = false;
        flags_ = CollisionFlags::None;
        velocity_ = dt > 0.0f ? displacement / dt : Vec3(0.0f);
        return flags_;
    }
    PhysicsWorld& world = *this->world();
    const float walkable = std::cos(glm::radians(slopeLimit));
    flags_ = CollisionFlags::None;

    // Slides along `delta`, turning along each surface it meets. Steep surfaces met while walking
    // sideways act as vertical walls, so that walking never climbs them.
    auto slide = [&](Vec3 from, Vec3 delta, bool sideways) {
        Vec3 planes[kMaxSlidePlanes];
        const Vec3 intended = delta;
        Vec3 position = from;
        for (int count = 0; count < kMaxSlidePlanes && glm::length(delta) > kTinyMove; ++count) {
            SweepStep step = SweepOnce(world, *this, position, delta);
            delta -= step.end - position;
            position = step.end;
            if (!step.hit) break;
            Vec3 normal = step.contact.normal;
            if (normal.y >= walkable) {
                flags_ |= CollisionFlags::Below;
            } else if (normal.y < -0.5f) {
                flags_ |= CollisionFlags::Above;
            } else {
                flags_ |= CollisionFlags::Sides;
            }
            if (sideways && normal.y < walkable) {
                normal.y = 0.0f;
                if (glm::length(normal) < kTinyMove) break;
                normal = glm::normalize(normal);
            }
            planes[count] = normal;
            delta -= normal * glm::dot(delta, normal);
            // Caught between two surfaces: go along their crease.
            if (count > 0 && glm::dot(delta, planes[count - 1]) < 0.0f) {
                const Vec3 crease = glm::cross(planes[count - 1], normal);
                const float creaseLength2 = glm::dot(crease, crease);
                if (creaseLength2 < kTinyMove) break;
                delta = crease * (glm::dot(crease, delta) / creaseLength2);
            }
            if (glm::dot(delta, intended) <= 0.0f) break;
        }
        return position;
    };

    const Vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    // Walking down steps or slopes keeps to the ground when the last move ended on it.
    const float snap = grounded_ && displacement.y <= 0.0f ? stepOffset : 0.0f;

    // Lift by the step height, walk, come down again: ledges up to the lift are climbed.
    auto walk = [&](float lift) {
        Vec3 position = start;
        float lifted = 0.0f;
        if (lift > 0.0f) {
            const SweepStep up = SweepOnce(world, *this, position, Vec3(0.0f, lift, 0.0f));
            lifted = up.end.y - position.y;
            position = up.end;
        }
        position = slide(position, horizontal, true);
        if (rise > 0.0f) position = slide(position, Vec3(0.0f, rise, 0.0f), false);
        const float down = lifted + fall;
        // A rising move leaves the ground: probing the skin below would pull it straight back down.
        const float probe = down + snap + (rise > 0.0f ? 0.0f : skinWidth);
        const SweepStep ground = SweepOnce(world, *this, position, Vec3(0.0f, -probe, 0.0f));
        struct Result {
            Vec3 position;
            bool grounded;
            SweepHit contact;
        } result{position + Vec3(0.0f, -down, 0.0f), false, ground.contact};
        if (ground.hit && ground.contact.normal.y > 0.0f) {
            result.position = ground.end;
            result.grounded = true;
        } else if (ground.hit) {
            result.position = ground.end;
        }
        return result;
    };

    const bool stepping = stepOffset > 0.0f && glm::length(horizontal) > kTinyMove;
    auto result = walk(stepping ? stepOffset : 0.0f);
    if (stepping && result.position.y > start.y + kTinyMove && result.grounded &&
        result.contact.normal.y < walkable) {
        // Landed higher on a steep surface: either on the edge of a ledge (the ledge's top is right
        // beyond the contact) or creeping up a steep slope, which walking must not do.
        Vec3 inward = result.contact.point - result.position;
        inward.y = 0.0f;
        const float inwardLength = glm::length(inward);
        SweepHit top;
        const Vec3 probeFrom = result.contact.point +
                               (inwardLength > kTinyMove ? inward / inwardLength * 0.02f : Vec3(0.0f)) +
                               Vec3(0.0f, 0.05f, 0.0f);
        const float startFeet = start.y - 0.5f * height;
        const bool onLedge = world.ProbeRay(*this, probeFrom, probeFrom - Vec3(0.0f, 0.1f, 0.0f), top) &&
                             top.normal.y >= walkable && top.point.y - startFeet <= stepOffset;
        if (!onLedge) {
            flags_ = CollisionFlags::None;
            result = walk(0.0f);
        }
    }
    if (result.grounded) flags_ |= CollisionFlags::Below;
    grounded_ = result.grounded;

    transform().SetPosition(result.position - offset);
    world.SyncController(*this);
    velocity_ = dt > 0.0f ? (result.position - start) / dt : Vec3(0.0f);
    return flags_;
}

void RegisterCharacterController(TypeRegistry& registry) {
    registry.Add<CharacterController>("CharacterController")
        .Field("ignoreRaycast", &Collider::ignoreRaycast)
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth)
        .ReadOnly("isGrounded", &CharacterController::isGrounded)
        .ReadOnly("velocity", &CharacterController::velocity);
}

}  // namespace engine
