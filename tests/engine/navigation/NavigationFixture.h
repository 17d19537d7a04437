#pragma once
// The real engine around a scene that walks on the test level (each test has its own data folder, so
// the navmesh cache starts empty).

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/scene/Scene.h"
#include "tests/engine/navigation/TestLevel.h"
#include "tests/support/EngineFixture.h"

namespace nav_test {

class NavigationFixture : public testing_support::EngineFixture {
protected:
    // Loads the test level with one agent at `start`; `extra` adds more objects.
    engine::NavMeshAgent& LoadWithAgent(engine::Vec3 start,
                                        const std::function<void(engine::Scene&)>& extra = {},
                                        const engine::NavMeshBuildInput& level = TestLevel()) {
        engine::NavMeshAgent* agent = nullptr;
        Load([&](engine::Scene& s) {
            s.System<engine::NavMeshWorld>().UseGeometry(level);
            auto& object = s.CreateObject("Agent");
            object.transform().SetPosition(start);
            agent = &object.AddComponent<engine::NavMeshAgent>();
            if (extra) extra(s);
        });
        return *agent;
    }

    engine::NavMeshWorld& world() { return scene().System<engine::NavMeshWorld>(); }

    // Runs frames until the agent has no path or `seconds` have passed; the frames run.
    int WalkUntilArrived(engine::NavMeshAgent& agent, float seconds) {
        const int limit = static_cast<int>(seconds / kDt);
        int frames = 0;
        while (agent.hasPath() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

}  // namespace nav_test
