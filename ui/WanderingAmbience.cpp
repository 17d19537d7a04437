/*
 * One endless sequence drives the agent. It polls until little distance remains, sends the agent
 * to a random point, waits, and then tests whether a complete path leads from the agent to the end
 * of its current path. If not, the agent is redirected to this object's own position.
 */
#include "ui/WanderingAmbience.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"

namespace game {
namespace {

constexpr float kPoll = 0.1f;
constexpr float kArrived = 1.0f;  // remaining distance below which a destination counts as reached
constexpr float kCheckDelay = 3.0f;
// The monster's roaming box in world units, upper ends excluded.
constexpr int kMinX = -70, kMaxXExclusive = 30;
constexpr int kMinZ = -40, kMaxZExclusive = 75;

}  // namespace

void WanderingAmbience::Start() {
    StartSequence(Tick());
}

engine::Sequence WanderingAmbience::Tick() {
    for (;;) {
        // This wait also paces the `continue` below; without it the loop would spin without ever
        // yielding while the agent is under way.
        co_await engine::Seconds(kPoll);
        if (agent->remainingDistance() >= kArrived) continue;
        // Whole numbers from -70 to 29 for x and, below, from -40 to 74 for z.
        const auto x = static_cast<float>(engine::Random::Range(kMinX, kMaxXExclusive));
        const auto z = static_cast<float>(engine::Random::Range(kMinZ, kMaxZExclusive));
        agent->SetDestination({x, 0.0f, z});
        co_await engine::Seconds(kCheckDelay);
        if (engine::NavMesh::CalculatePath(agent->transform().position(), agent->pathEndPosition(), path) !=
            engine::NavMeshPathStatus::PathComplete) {
            agent->SetDestination(transform().position());
            // After a failed check the next point is drawn 6.1 s after the failed one at the
            // earliest: two delays of 3 s and one poll.
            co_await engine::Seconds(kCheckDelay);
        }
    }
}

void RegisterWanderingAmbience(engine::TypeRegistry& registry) {
    registry.Add<WanderingAmbience>("WanderingAmbience").Field("agent", &WanderingAmbience::agent);
}

}  // namespace game
