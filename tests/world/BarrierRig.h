#pragma once
// A barrier as the level has one: a gate (detection sphere, box body and navigation obstacle on its own
// object) or a door (the detection sphere on the hinge, the box and obstacle on its first child, the
// leaf), with its sound and its chain.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "tests/world/WorldFixture.h"
#include "world/OpenDoor.h"

namespace world_test {

enum class BarrierKind { Gate, Door };

inline const char* NameOf(BarrierKind kind) { return kind == BarrierKind::Gate ? "gate" : "door"; }

struct BarrierRig {
    static constexpr float kDetectionRadius = 2.0f;
    static constexpr Vec3 kBodySize{3.0f, 3.0f, 0.3f};  // spans the opening it closes, across x

    game::OpenDoor* door = nullptr;
    engine::SphereCollider* detection = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::NavMeshObstacle* obstacle = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::GameObject* chain = nullptr;

    // The barrier stands at `position`; a door's leaf reaches from the hinge toward +x.
    void Build(engine::Scene& s, BarrierKind kind, Vec3 position, const std::string& keyId) {
        auto& hinge = s.CreateObject(kind == BarrierKind::Gate ? "Cell Gate" : "Cell Door");
        hinge.transform().SetPosition(position);
        door = &hinge.AddComponent<game::OpenDoor>();
        door->saveId = std::string("open ") + NameOf(kind);
        door->id = keyId;
        door->gate = kind == BarrierKind::Gate;
        door->door = kind == BarrierKind::Door;
        detection = &AddSphereTrigger(hinge, kDetectionRadius);
        sound = &testing_support::AddSound(hinge);
        door->sound = *sound;

        engine::GameObject* body = &hinge;
        if (kind == BarrierKind::Door) {
            body = &s.CreateObject("Leaf", &hinge.transform());
            body->transform().SetLocalPosition({kBodySize.x * 0.5f, 0.0f, 0.0f});
        }
        box = &testing_support::AddBox(*body, kBodySize);
        obstacle = &body->AddComponent<engine::NavMeshObstacle>();
        obstacle->size = {kBodySize.x, kBodySize.y, 0.6f};

        chain = &s.CreateObject("Chain");
        chain->SetActive(false);
        door->chain = chain;
    }

    bool LetsThrough() const {
        return !detection->isEnabled() && !box->isEnabled() && !obstacle->isEnabled();
    }
};

}  // namespace world_test
