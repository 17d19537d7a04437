// EnableOnAwake activates exactly its listed objects when the scene is created, waking what they carry.

#include "world/EnableOnAwake.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

// Records whether it has woken.
class WakeProbe : public engine::Behaviour {
public:
    bool awoken = false;
    // An object that is inactive from the start wakes only when it is first activated, so this
    // flag proves a real activation and not just a changed setting.
    void Awake() override { awoken = true; }
};

class EnableOnAwakeTest : public testing_support::EngineFixture {};

TEST_F(EnableOnAwakeTest, ActivatesItsTargetsAtCreationAndNothingElse) {
    engine::GameObject* listed[2] = {};
    engine::GameObject* unlisted = nullptr;
    WakeProbe* probe = nullptr;
    Load([&](engine::Scene& s) {
        listed[0] = &s.CreateObject("Ladder Piece Slot A");
        listed[1] = &s.CreateObject("Ladder Piece Slot B");
        unlisted = &s.CreateObject("Elsewhere");
        probe = &listed[1]->AddComponent<WakeProbe>();
        // All three are switched off before the enabler exists, so any that is active after the
        // load was activated by it.
        for (engine::GameObject* object : {listed[0], listed[1], unlisted}) object->SetActive(false);
        auto& enabler = s.CreateObject("Enabler").AddComponent<game::EnableOnAwake>();
        // The null between the two objects shows that an empty entry is skipped and does not end
        // the list before the second object.
        enabler.targets = {listed[0], nullptr, listed[1]};
    });
    EXPECT_TRUE(listed[0]->activeSelf());
    EXPECT_TRUE(listed[1]->activeSelf());
    EXPECT_TRUE(probe->awoken);
    EXPECT_FALSE(unlisted->activeSelf());
}

}  // namespace
