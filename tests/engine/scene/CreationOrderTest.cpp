// Lists of enabled components stay in creation order through any run of disables and enables, and the
// frame passes visit behaviours in creation order while skipping the ones that take no frame calls.

#include "engine/scene/CreationOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

// Keeps itself in its type's enabled list, as renderers and lights do.
class Listed : public engine::Behaviour {
public:
    void OnEnable() override { engine::EnabledInCreationOrder<Listed>::Add(*this); }
    void OnDisable() override { engine::EnabledInCreationOrder<Listed>::Remove(*this); }
};

class CreationOrderTest : public testing_support::EngineFixture {};

TEST_F(CreationOrderTest, SeededRunsOfDisablesAndEnablesKeepTheListInCreationOrder) {
    constexpr int kObjects = 40;
    std::vector<Listed*> all;
    Load([&](engine::Scene& s) {
        for (int i = 0; i < kObjects; ++i) all.push_back(&s.CreateObject("Listed").AddComponent<Listed>());
    });
    engine::Random::InitState(11);
    for (int round = 0; round < 300; ++round) {
        // A few switches at a time, so that several holes are open at once before the list is read.
        for (int change = engine::Random::Range(1, 6); change > 0; --change) {
            Listed& one = *all[engine::Random::Range(0, kObjects)];
            if (engine::Random::Range(0, 3) == 0) {
                one.gameObject().SetActive(!one.gameObject().activeSelf());
            } else {
                one.enabled = !one.isEnabled();
            }
        }
        std::vector<Listed*> expected;
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected),
                     [](Listed* each) { return each->isActiveAndEnabled(); });
        ASSERT_EQ(engine::EnabledInCreationOrder<Listed>::list(), expected) << "after round " << round;
    }
    scene().DestroyAll();
    EXPECT_TRUE(engine::EnabledInCreationOrder<Listed>::list().empty());
}

// Notes its Update calls; `Quiet` ones take no frame calls.
class Counted : public engine::Behaviour {
public:
    Counted(std::vector<int>& calls, int id, FrameCalls frameCalls)
        : Behaviour(frameCalls), calls_(calls), id_(id) {}
    void Start() override { calls_.push_back(-id_); }
    void Update() override { calls_.push_back(id_); }

private:
    std::vector<int>& calls_;
    int id_;
};

TEST_F(CreationOrderTest, BehavioursWithoutFrameCallsAreNeverStartedOrUpdated) {
    std::vector<int> calls;
    Counted* quiet = nullptr;
    Load([&](engine::Scene& s) {
        s.CreateObject("A").AddComponent<Counted>(calls, 1, Counted::FrameCalls::Taken);
        quiet = &s.CreateObject("B").AddComponent<Counted>(calls, 2, Counted::FrameCalls::None);
        s.CreateObject("C").AddComponent<Counted>(calls, 3, Counted::FrameCalls::Taken);
    });
    Frames(2);
    EXPECT_EQ(calls, (std::vector<int>{-1, -3, 1, 3, 1, 3}));
    EXPECT_TRUE(quiet->isActiveAndEnabled()) << "it runs, and hears OnEnable and OnDisable, all the same";
}

}  // namespace
