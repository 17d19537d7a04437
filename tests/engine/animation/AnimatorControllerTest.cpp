// Controller files: what they say, and each mistake refused with the file and the fault.

#include "engine/animation/AnimatorController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/Animator.h"
#include "tests/support/TempFolder.h"

namespace {

// Both tests write JSON into a temporary folder, pass the path to the loader and look at what
// comes back: a result that tests true leads to the controller, one that tests false carries its
// message in problem(). The first loads one valid file and follows its names into the indices,
// hashes and defaults of the loaded data. The second runs a table of faulty files and then a path
// where no file exists, comparing the messages.
TEST(AnimatorControllerTest, StatesTransitionsAndTheDefaultAreRead) {
    testing_support::TempFolder folder;
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the loader opens it.
    std::ofstream(folder / "monster.controller.json") << R"({"defaultState": "crawl",
        "states": [{"name": "idle", "clip": "idle"}, {"name": "crawl", "clip": "crawl"},
                   {"name": "kill", "clip": "kill pose", "loop": false}],
        "transitions": [{"from": "idle", "to": "crawl", "when": {"moving": true}, "fade": 0.25},
                        {"from": "any", "to": "kill", "when": {"killing": true, "moving": false}}]})";
    const auto controller = engine::LoadAnimatorController(folder / "monster.controller.json");
    ASSERT_TRUE(controller) << controller.problem();
    const engine::AnimatorController& read = **controller;
    ASSERT_EQ(read.states.size(), 3u);
    // States are referred to by their place in the list: "crawl" is the second entry, hence 1, and
    // "kill" below is the third, hence 2.
    EXPECT_EQ(read.defaultState, 1);
    EXPECT_EQ(read.states[2].clip, "kill pose");
    EXPECT_FALSE(read.states[2].loop);
    EXPECT_TRUE(read.states[0].loop) << "states loop unless told";
    ASSERT_EQ(read.transitions.size(), 2u);
    EXPECT_EQ(read.transitions[0].fade, 0.25f);
    EXPECT_EQ(read.transitions[1].from, engine::AnimatorController::kAnyState);
    EXPECT_EQ(read.transitions[1].to, 2);
    ASSERT_EQ(read.transitions[1].conditions.size(), 2u);
    // "killing" comes before "moving" both in the file and alphabetically, so index 1 holds for
    // either ordering. Other names could make this check depend on how the JSON object is walked.
    EXPECT_EQ(read.transitions[1].conditions[1].parameter, engine::Animator::StringToHash("moving"));
    EXPECT_FALSE(read.transitions[1].conditions[1].value);
}

TEST(AnimatorControllerTest, MistakesAreRefusedNamingTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each text holds a single mistake, so the expected message can't depend on which check runs
    // first. Positions count from 0: the second of two states named "a" is reported as state 1.
    const Case cases[] = {
        {R"({"states": []})", "\"states\" must list at least one state"},
        {R"({"states": [{"name": "a", "clip": "a"}, {"name": "a", "clip": "b"}]})",
         "state 1: another state is also named \"a\""},
        {R"({"states": [{"name": "a"}]})", "state 0: \"clip\" must name a clip of the model"},
        {R"({"states": [{"name": "a", "clip": "a", "speed": 2}]})", "state 0: unknown key \"speed\""},
        {R"({"states": [{"name": "a", "clip": "a"}], "defaultState": "b"})", "\"defaultState\" must name a state"},
        {R"({"states": [{"name": "a", "clip": "a"}], "transitions": [{"from": "b", "to": "a", "when": {"x": true}}]})",
         "transition 0: \"from\" names no state \"b\""},
        {R"({"states": [{"name": "a", "clip": "a"}], "transitions": [{"from": "any", "to": "a", "when": {}}]})",
         "transition 0: \"when\" must give at least one parameter and its value"},
        {R"({"states": [{"name": "a", "clip": "a"}], "transitions": [{"from": "a", "to": "a", "when": {"x": 1}}]})",
         "transition 0: \"when\" values must be true or false"},
        {R"({"states": [{"name": "a", "clip": "a"}], "transitions": [{"from": "a", "to": "a", "when": {"x": true}, "fade": -1}]})",
         "transition 0: \"fade\" must be a number of seconds, 0 or more"},
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        // The subtraction gives the index of the case, which works only because c is a reference
        // into the array; with a copy it would be meaningless.
        const auto file = folder / ("case" + std::to_string(&c - cases) + ".json");
        std::ofstream(file) << c.text;
        const auto controller = engine::LoadAnimatorController(file);
        ASSERT_FALSE(controller) << c.text;
        EXPECT_EQ(controller.problem(), file.string() + ": " + c.fault);
    }
    const auto missing = engine::LoadAnimatorController(folder / "none.json");
    ASSERT_FALSE(missing);
    // Only the path prefix is fixed here; the wording after it is left open.
    EXPECT_THAT(missing.problem(), ::testing::StartsWith((folder / "none.json").string() + ": "));
}

}  // namespace
