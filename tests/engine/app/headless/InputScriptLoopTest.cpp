// A looping input script plays its frames over and over: presses start and end again each round, and
// what is held at the end of a round is let go as the next begins.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/headless/InputScript.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

class InputScriptLoopTest : public testing_support::EngineFixture {};

TEST_F(InputScriptLoopTest, EventsRepeatEveryLoopOfFrames) {
    Load([](engine::Scene& scene) { scene.CreateObject("Room"); });
    const auto script = engine::InputScript::Parse(engine::Json::parse(R"({"loop": 4, "events": [
            {"frames": [1, 2], "key": "w"},
            {"frames": [3, 3], "axes": {"Vertical": 1}}]})"),
                                                   "loop.json");
    ASSERT_TRUE(script) << script.problem();

    std::string held;
    std::string axis;
    std::string pressed;
    for (int frame = 0; frame < 12; ++frame) {
        engine::Input::BeginFrame();
        script->BeforeFrame(frame, engine_, engine::TypeRegistry::Global());
        held += engine::Input::GetKey("w") ? 'w' : '.';
        pressed += engine::Input::GetKeyDown("w") ? 'D' : '.';
        axis += engine::Input::GetAxis("Vertical") == 1.0f ? 'V' : '.';
    }
    EXPECT_EQ(held, ".ww..ww..ww.");
    EXPECT_EQ(pressed, ".D...D...D..");
    // Held on the last frame of a round, let go on the first of the next.
    EXPECT_EQ(axis, "...V...V...V");
}

TEST_F(InputScriptLoopTest, ALoopOfNoFramesIsRefused) {
    for (const char* loop : {"0", "-3", "\"often\"", "1e12"}) {
        const auto script = engine::InputScript::Parse(
            engine::Json::parse(std::string(R"({"loop": )") + loop + R"(, "events": []})"), "loop.json");
        ASSERT_FALSE(script) << loop;
        EXPECT_EQ(script.problem(), "loop.json: loop: expected a number of frames from 1 to 100000000")
            << loop;
    }
}

}  // namespace
