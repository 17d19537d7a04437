#pragma once
// The player rig of the interaction tests, for the world mechanisms: the body is walked into trigger
// volumes by placing it (the real capsule, the real trigger messages of the physics steps), items are
// put into its hand, and a restart reopens the same store file and builds the scene again. The monster
// is a stand-in that records where it is sent and, given a navigation agent, walks there.

#include <functional>
#include <vector>

#include "core/NoiseListener.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "tests/player/PlayerFixture.h"

namespace world_test {

using engine::Vec3;

// The monster as doors see it: records every destination and passes it on to its agent, if it has one.
class StandInMonster : public game::NoiseListener {
public:
    std::vector<Vec3> destinations;

    float HearingRadius() const override { return 0.0f; }
    void NewDestination(Vec3 point) override {
        destinations.push_back(point);
        if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent->SetDestination(point);
    }
};

inline engine::SphereCollider& AddSphereTrigger(engine::GameObject& object, float radius) {
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = radius;
    return sphere;
}

class WorldFixture : public testing_support::PlayerFixture {
protected:
    // Loads the rig with the body at `body` and what `more` adds, remembering both for Restart.
    void Build(Vec3 body, std::function<void(engine::Scene&)> more) {
        body_ = body;
        more_ = std::move(more);
        BuildWith(body_, more_);
    }
    // The game started again on the same saved game: the store file reopened, the scene built anew.
    void Restart() {
        UseStoreFile(false);
        BuildWith(body_, more_);
    }

    // Places the body at `point` and runs frames enough for a physics step to report what it entered.
    void WalkTo(Vec3 point) {
        rig.body->transform().SetPosition(point);
        Frames(3);
    }
    // Puts `item` into the player's hand.
    void Hold(game::HeldItem& item) {
        rig.player->SavedItem(item);
        Frames(1);
    }
    // Runs frames until `done` holds, at most `limit`; the number run.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

private:
    Vec3 body_{0.0f};
    std::function<void(engine::Scene&)> more_;
};

}  // namespace world_test
