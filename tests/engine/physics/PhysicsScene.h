#pragma once
// Small scenes for the physics tests: boxes, bodies, capsules, and a behaviour that writes down every
// physics message it hears with the physics step it came in.

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

using engine::Vec3;

struct Heard {
    std::string what;   // "enter", "stay", "exit", "collision"
    std::string other;  // the other object's name
    int step;
    Vec3 relativeVelocity{0.0f};
};

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    // One physics step per frame.
    static constexpr float kStep = 0.02f;
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1, kStep);
            ++step;
        }
    }
    int step = 0;
};

// Writes down what it hears; counts the steps through the fixture it is given.
class Listener : public engine::Behaviour {
public:
    Listener(std::vector<Heard>& heard, const int& step) : heard_(heard), step_(step) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        heard_.push_back({"collision", collision.gameObject->name, step_, collision.relativeVelocity});
    }

private:
    void Note(const char* what, engine::Collider& other) {
        heard_.push_back({what, other.gameObject().name, step_});
    }
    std::vector<Heard>& heard_;
    const int& step_;
};

inline engine::BoxCollider& AddBox(engine::Scene& scene, const std::string& name, Vec3 position, Vec3 size,
                                   bool trigger = false) {
    auto& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// A floor whose top is at height 0.
inline engine::BoxCollider& AddFloor(engine::Scene& scene) {
    return AddBox(scene, "Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f));
}

inline engine::Rigidbody& AddBody(engine::Scene& scene, const std::string& name, Vec3 position,
                                  Vec3 size = Vec3(1.0f)) {
    auto& box = AddBox(scene, name, position, size);
    return box.gameObject().AddComponent<engine::Rigidbody>();
}

inline engine::CharacterController& AddCapsule(engine::Scene& scene, const std::string& name, Vec3 position) {
    auto& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<engine::CharacterController>();
}

inline int Count(const std::vector<Heard>& heard, const std::string& what) {
    int count = 0;
    for (const Heard& h : heard) count += h.what == what;
    return count;
}

}  // namespace physics_test
