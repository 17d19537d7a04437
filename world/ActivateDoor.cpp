/*
 * A tap from close by starts a sequence that records the use, lets the switch fall, hides it,
 * hands over to the OpenDoor and destroys the switch. The object's name is the store key for both
 * writing and reading, so renaming the object loses its record, and switches sharing a name share
 * one.
 */
#include "world/ActivateDoor.h"

#include "core/SaveKeys.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"

namespace game {
namespace {

constexpr float kReach = 3.0f;        // from the main camera, strictly closer
constexpr float kFallTime = 0.4f;     // seconds the used switch falls before it vanishes

}  // namespace

void ActivateDoor::Start() {
    if (engine::Store::GetInt(gameObject().name, SaveKeys::kAbsent) == 1) gameObject().SetActive(false);
}

void ActivateDoor::OnMouseDown() {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the tap is ignored and the switch stays unused.
    if (activated || !camera) return;
    if (glm::distance(transform().position(), camera->transform().position()) < kReach) {
        StartSequence(Activate());
    }
}

engine::Sequence ActivateDoor::Activate() {
    engine::GameObject& self = gameObject();
    engine::Store::SetInt(self.name, 1);
    // Set before the wait, so a tap during the fall does not start a second sequence.
    activated = true;
    // A body that is no longer kinematic is moved by physics, which makes the switch drop.
    if (auto* body = self.GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    co_await engine::Seconds(kFallTime);
    if (auto* mesh = self.GetComponent<engine::MeshRenderer>()) mesh->enabled = false;
    if (auto* box = self.GetComponent<engine::BoxCollider>()) box->enabled = false;
    // The opening runs as the OpenDoor's own sequence, so it does not depend on this object, which
    // is destroyed right after.
    if (isGate) {
        door->ActivateGate();
    } else {
        door->ActivateDoor();
    }
    scene().Destroy(self);
}

void RegisterActivateDoor(engine::TypeRegistry& registry) {
    registry.Add<ActivateDoor>("ActivateDoor")
        .Field("isGate", &ActivateDoor::isGate)
        .Field("door", &ActivateDoor::door)
        .State("activated", &ActivateDoor::activated)
        .SaveKeyObjectName();
}

}  // namespace game
