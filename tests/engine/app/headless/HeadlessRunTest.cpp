/*
 * Runs whole scenes through RunHeadless and checks what comes out: the exit code, the error text
 * and the JSON dump. A test starts from Options, changes the scene or adds an input script written
 * to a temporary folder, calls Run, and then parses the dump file. With dumpEvery at 1 the dump
 * has one JSON line per frame, so line f is the state after frame f; the tests that leave it unset
 * read a single document. Runs within a test share one registry, while the error text is cleared
 * before each run.
 */
#include "engine/app/headless/HeadlessRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/engine/content/Probe.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

class HeadlessRunTest : public ::testing::Test {
protected:
    fs::path Temp(const std::string& name) const { return folder_ / name; }

    // Writing the same name again replaces the script. The stream is a temporary that is closed
    // before the path is returned, so the run reads the complete text.
    fs::path WriteScript(const std::string& name, const std::string& text) {
        fs::path path = Temp(name);
        std::ofstream(path) << text;
        return path;
    }

    // Read as binary so that the comparison sees the bytes as they were written. A file that
    // cannot be opened gives an empty string, which is why the test that compares dumps first
    // checks that one is not empty.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Twelve frames are numbered 0 to 11, which the events in kScript fit into. The dump goes to
    // the temporary folder under the given name, so runs that are to be compared need different
    // names.
    engine::HeadlessRunOptions Options(const std::string& dump) {
        engine::HeadlessRunOptions options;
        options.scene = (content_test::FixtureContent() / "scenes/watch.json").string();
        options.frames = 12;
        options.session.seed = 7;
        options.session.contentRoot = content_test::FixtureContent();
        options.session.quietLog = true;
        options.dumpPath = Temp(dump).string();
        return options;
    }

    // Returns the exit code: 0 for a finished run, 1 for one that was refused. The old text is
    // cleared first, so errors_ holds only what the latest run wrote.
    int Run(const engine::HeadlessRunOptions& options) {
        errors_.str("");
        return engine::RunHeadless(options, environment_.registry, errors_);
    }

    const testing_support::TempFolder folder_;
    content_test::ContentEnvironment environment_;
    std::ostringstream errors_;
};

// Frames count from 0 and a "frames" range includes both ends. In an address, the part before "#"
// is the object's path and the part after it names a component type and its member; without "#"
// the member belongs to the object itself. Some events share a frame or overlap on purpose, such
// as the axis over frames 2 to 4 and the press held over 3 to 5.
constexpr const char* kScript = R"({"events": [
    {"frame": 1, "pointerDown": [100, 200]},
    {"frames": [3, 5], "pointerDown": [300, 400]},
    {"frames": [2, 4], "axes": {"Vertical": 1}},
    {"frame": 6, "key": "3"},
    {"frame": 7, "focus": false},
    {"frame": 8, "call": "Watcher#Watcher.Count"},
    {"frame": 8, "set": "Target.position", "value": [5, 6, 7]},
    {"frame": 9, "set": "Target.active", "value": false},
    {"frame": 9, "set": "Watcher#Watcher.step", "value": 0},
    {"frame": 10, "tap": "Center"},
    {"frame": 11, "call": "Watcher#Watcher.CountBy", "value": 10}
]})";

TEST_F(HeadlessRunTest, SameSceneSeedAndInputGiveTheSameBytes) {
    engine::HeadlessRunOptions options = Options("first.json");
    options.inputScript = WriteScript("script.json", kScript).string();
    ASSERT_EQ(Run(options), 0) << errors_.str();
    // Only the dump's path differs from the first run, so any difference in the bytes would come
    // from state that leaked between runs or from something not driven by the seed.
    options.dumpPath = Temp("second.json").string();
    ASSERT_EQ(Run(options), 0) << errors_.str();
    options.dumpPath = Temp("reseeded.json").string();
    options.session.seed = 8;
    ASSERT_EQ(Run(options), 0) << errors_.str();

    const std::string first = ReadFile(Temp("first.json"));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadFile(Temp("second.json")));
    EXPECT_NE(first, ReadFile(Temp("reseeded.json")));  // the wandering follows the seed
}

TEST_F(HeadlessRunTest, ScriptedInputReachesTheSceneFrameByFrame) {
    engine::HeadlessRunOptions options = Options("lines.jsonl");
    options.inputScript = WriteScript("script.json", kScript).string();
    // One line per frame, so that the moment at which each event takes effect can be checked and
    // not only the final state.
    options.dumpEvery = 1;
    ASSERT_EQ(Run(options), 0) << errors_.str();

    std::ifstream in(options.dumpPath);
    std::vector<Json> after;  // after[f]: the state once frame f has run
    for (std::string line; std::getline(in, line);) after.push_back(Json::parse(line));
    // Asserted because the lambdas below index by frame without a check.
    ASSERT_EQ(after.size(), 12u);
    // Objects are picked by their place in the dump: 1 is the watcher and 2 the target. Adding an
    // object ahead of them in the scene file would shift both.
    auto watcher = [&](int frame) { return after[frame]["objects"][1]["components"]["Watcher"]; };
    auto object = [&](int frame, int index) { return after[frame]["objects"][index]; };

    // Frames 0 to 4 have run, so the count is 5 and the scene time 5 * 0.02 = 0.1 s.
    EXPECT_EQ(after[4]["frames"], 5);
    EXPECT_FLOAT_EQ(after[4]["sceneTime"].get<float>(), 0.1f);
    // A press is seen on its first frame only, however long it is held.
    const int presses[] = {0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3};
    // Frame 1 brings the first press, the range 3 to 5 adds one at frame 3, and the tap at frame
    // 10 makes the third.
    for (int f = 0; f < 12; ++f) EXPECT_EQ(watcher(f)["presses"], presses[f]) << "frame " << f;
    EXPECT_EQ(watcher(3)["lastPress"], Json({300.0, 400.0}));
    // A point straight ahead projects to the middle of the view, which is 1280 by 720 here.
    EXPECT_EQ(watcher(10)["lastPress"], Json({640.0, 360.0}));  // "Center" lies straight ahead of the camera
    // Axes hold over their range and fall back to 0 after it.
    const float vertical[] = {0, 0, 1, 1, 1, 0};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(watcher(f)["vertical"], vertical[f]) << "frame " << f;
    EXPECT_EQ(watcher(5)["keyPresses"], 0);
    EXPECT_EQ(watcher(6)["keyPresses"], 1);
    // The key event covers frame 6 alone, so the count must not rise again on frame 7.
    EXPECT_EQ(watcher(7)["keyPresses"], 1);
    EXPECT_EQ(watcher(6)["focusLosses"], 0);
    EXPECT_EQ(watcher(7)["focusLosses"], 1);
    EXPECT_EQ(watcher(8)["calls"], 1);
    // One from Count at frame 8 plus ten from CountBy at frame 11.
    EXPECT_EQ(watcher(11)["calls"], 11);
    EXPECT_EQ(after[8]["log"], Json({"counted 1"}));
    // A value set at frame 8 already shows in that frame's own line, so scripted events apply
    // within their frame and not one later.
    EXPECT_EQ(object(8, 2)["position"], Json({5.0, 6.0, 7.0}));
    EXPECT_EQ(object(8, 2)["activeSelf"], true);
    EXPECT_EQ(object(9, 2)["activeSelf"], false);
    // Setting the step to 0 at frame 9 stops the watcher's movement, which the comparison of
    // frames 9 and 11 below depends on.
    EXPECT_EQ(watcher(9)["step"], 0.0);
    EXPECT_EQ(object(9, 1)["position"], object(11, 1)["position"]);  // no more wandering
}

// Events may reach the last frame an int can count; the script's frame arithmetic never overflows there.
TEST_F(HeadlessRunTest, EventsUpToTheLastCountableFrameHoldWithoutOverflow) {
    // 2147483647 is the largest 32-bit int, so computing "last + 1" for the end of the range, or
    // for the frame that releases the key, would overflow.
    engine::HeadlessRunOptions options = Options("lines.jsonl");
    options.inputScript = WriteScript("script.json", R"({"events": [
        {"frames": [2, 2147483647], "axes": {"Vertical": 1}},
        {"frame": 2147483647, "key": "3"}
    ]})").string();
    options.frames = 4;
    options.dumpEvery = 1;
    ASSERT_EQ(Run(options), 0) << errors_.str();
    std::ifstream in(options.dumpPath);
    std::vector<float> vertical;
    for (std::string line; std::getline(in, line);)
        vertical.push_back(Json::parse(line)["objects"][1]["components"]["Watcher"]["vertical"].get<float>());
    // Four frames are enough: the axis is 0 on frames 0 and 1 and holds from frame 2. The key
    // event lies far beyond the run and must neither fail the script nor fire early.
    EXPECT_EQ(vertical, (std::vector<float>{0, 0, 1, 1}));
}

TEST_F(HeadlessRunTest, TapsPressThePointerOnTheColliderAndReachOnMouseDown) {
    engine::HeadlessRunOptions options = Options("taps.json");
    options.scene = (content_test::FixtureContent() / "scenes/tap.json").string();
    options.frames = 6;
    // The crate's box sits a metre above its object's origin: only a tap at the collider's centre hits it.
    options.inputScript = WriteScript("taps-script.json", R"({"events": [
        {"frame": 1, "tap": "Crate"}, {"frame": 3, "tap": "Barrel"}, {"frame": 5, "pointerDown": [5, 5]}]})")
                              .string();
    ASSERT_EQ(Run(options), 0) << errors_.str();
    std::ifstream in(options.dumpPath);
    const Json dump = Json::parse(in);
    // Each object was tapped once, so each has one mouse-down of its own. The pointer itself is
    // seen by both on all three presses, including the one at [5, 5], which hits neither collider.
    for (int object : {1, 2}) {
        const Json clicks = dump["objects"][object]["components"]["Clicks"];
        EXPECT_EQ(clicks["mouseDowns"], 1) << dump["objects"][object]["path"];
        EXPECT_EQ(clicks["pointerPresses"], 3) << dump["objects"][object]["path"];
    }
}

TEST_F(HeadlessRunTest, PressesReachTheUiFirstAndObjectOperationsRunFromButtonsAndCalls) {
    engine::HeadlessRunOptions options = Options("ui.jsonl");
    options.scene = (content_test::FixtureContent() / "scenes/ui_press.json").string();
    options.frames = 10;
    // The presses sit on odd frames so that the pointer is up in between; without that gap they
    // would count as one long press.
    options.dumpEvery = 1;
    // Every pixel of the view lies on the wall's collider, so a press that reaches the game is seen there.
    options.inputScript = WriteScript("ui-script.json", R"s({"events": [
        {"frame": 1, "pointerDown": [440, 360]},
        {"frame": 3, "pointerDown": [640, 560]},
        {"frame": 5, "tap": "Canvas/Show Button"},
        {"frame": 7, "call": "Lamp.SetActive", "value": false},
        {"frame": 9, "call": "Lamp.SetActive(true)"}]})s")
                              .string();
    ASSERT_EQ(Run(options), 0) << errors_.str();
    std::ifstream in(options.dumpPath);
    std::vector<Json> after;
    for (std::string line; std::getline(in, line);) after.push_back(Json::parse(line));
    ASSERT_EQ(after.size(), 10u);
    // Looks an object up by path, so the order in the dump does not matter. A path that is not
    // found gives a null value whose members read as null, and the comparison then fails with the
    // step's description.
    auto object = [&](int frame, const std::string& path) {
        for (const Json& each : after[frame]["objects"]) {
            if (each["path"] == path) return each;
        }
        return Json();
    };
    struct Step {
        int frame;
        const char* what;
        bool lampActive;
        int wallPresses;  // presses the game saw, on the wall's collider and through the pointer
    };
    // The lamp goes on, off, on, off, on as the hide button, the show button and the two calls act
    // on it. The wall's count is a running total: it rises once, at frame 3, because the buttons
    // keep their presses and the calls press nothing.
    const Step steps[] = {
        {0, "before any press", true, 0},
        {1, "the hide button took the press", false, 0},
        {3, "a graphic without a control lets the press through", false, 1},
        {5, "a tap on the show button clicked it", true, 1},
        {7, "a scripted call with a value", false, 1},
        {9, "a scripted call with the argument in parentheses", true, 1},
    };
    for (const Step& step : steps) {
        const Json clicks = object(step.frame, "Wall")["components"]["Clicks"];
        EXPECT_EQ(object(step.frame, "Lamp")["activeSelf"], step.lampActive) << step.what;
        EXPECT_EQ(clicks["mouseDowns"], step.wallPresses) << step.what;
        EXPECT_EQ(clicks["pointerPresses"], step.wallPresses) << step.what;
    }
    // A button's action is dumped as the same text that a scripted "call" accepts, with its
    // argument in parentheses.
    EXPECT_EQ(object(0, "Canvas/Hide Button")["components"]["Button"]["onClick"],
              Json({"Lamp.SetActive(false)"}));
}

TEST_F(HeadlessRunTest, ScriptNamingWhatTheSceneLacksStopsBeforeTheRun) {
    // The events are the bare array, wrapped into a script by the loop. The error is the message
    // without the script's path in front.
    struct Case {
        const char* events;
        const char* error;
    };
    // Event numbers count from 0. The second case has a good first event and a bad second one, so
    // the whole script has to be checked before a frame runs. The cases that contain
    // SetActive(true) use the raw string delimiter "s", because their text holds a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    const Case cases[] = {
        {R"([{"frame": 0, "tap": "Nobody"}])", "event 0: no object \"Nobody\""},
        {R"([{"frame": 0, "tap": "Center"}, {"frame": 1, "call": "Watcher#Probe.Ping"}])",
         "event 1: object \"Watcher\" has no Probe"},
        {R"([{"frame": 0, "call": "Watcher#Watcher.Explode"}])",
         "event 0: Watcher has no operation \"Explode\""},
        {R"([{"frame": 0, "call": "Watcher#Watcher.CountBy", "value": "ten"}])",
         "event 0: Watcher.CountBy takes an int"},
        {R"([{"frame": 0, "call": "Nobody.SetActive", "value": true}])", "event 0: no object \"Nobody\""},
        {R"([{"frame": 0, "call": "Watcher.SetActive", "value": 1}])",
         "event 0: GameObject.SetActive takes a bool"},
        {R"([{"frame": 0, "call": "Watcher.Explode"}])", "event 0: GameObject has no operation \"Explode\""},
        {R"s([{"frame": 0, "call": "Watcher.SetActive(true)", "value": true}])s",
         "event 0: call: an argument in parentheses and a \"value\""},
        {R"([{"frame": 0, "call": "Watcher#Watcher"}])",
         "event 0: call: expected \"Object/Path#Type.Operation\" or \"Object/Path.Operation\""},
        {R"([{"frame": 0, "call": 5}])",
         "event 0: call: expected \"Object/Path#Type.Operation\" or \"Object/Path.Operation\""},
        {R"([{"frame": 0, "set": "Watcher#Watcher.colour", "value": 1}])",
         "event 0: Watcher has no settable field \"colour\""},
        {R"([{"frame": 0, "set": "Watcher#Lamp.x", "value": 1}])", "event 0: unknown type \"Lamp\""},
        {R"([{"frame": 0, "set": "Watcher.scale", "value": 1}])",
         "event 0: set: an object has only \"position\" and \"active\"; \"scale\" is neither"},
        {R"([{"frames": [4, 2], "key": "3"}])",
         "event 0: expected \"frame\": F or \"frames\": [first, last]"},
        {R"([{"frame": 0, "jump": true}])",
         "event 0: expected one of pointerDown, tap, axes, key, focus, call, set, or a recorded dt, screen, "
         "route, touchControlsHidden, input"},
        // The kinds a recording holds.
        {R"([{"frame": 0, "dt": 0}])", "event 0: dt: expected seconds, 0 < dt <= 1"},
        {R"([{"frame": 0, "dt": 1.5}])", "event 0: dt: expected seconds, 0 < dt <= 1"},
        {R"([{"frames": [0, 3], "dt": 0.02}])", "event 0: a recorded event is at one \"frame\""},
        {R"([{"frame": 0, "screen": [0, 720]}])",
         "event 0: screen: expected [width, height], each 1 to 16384"},
        {R"([{"frame": 0, "route": "centre"}])", "event 0: route: expected [x, y]"},
        {R"([{"frame": 0, "touchControlsHidden": 1}])",
         "event 0: touchControlsHidden: expected true or false"},
        {R"([{"frame": 0, "input": {"buttons": [8, 0, 0]}}])",
         "event 0: input: buttons: expected three numbers from 0 to 7"},
        {R"([{"frame": 0, "input": {"keys": {"": 1}}}])", "event 0: input: keys: bad key \"\""},
        {R"([{"frame": 0, "input": {"touches": [[1, 0, 0, 0, 0, 9]]}}])",
         "event 0: input: touches: expected [finger, x, y, dx, dy, phase 0 to 4]"},
        {R"([{"frame": 0, "input": {"wheel": 1}}])", "event 0: input: unknown member \"wheel\""},
    };
    for (const Case& c : cases) {
        engine::HeadlessRunOptions options = Options("never.json");
        // Removes a dump left by an earlier case, so that the check at the end of the loop shows
        // that this run wrote none.
        fs::remove(options.dumpPath);
        options.inputScript = WriteScript("bad.json", std::string("{\"events\": ") + c.events + "}").string();
        content_test::Probe::journal.clear();
        EXPECT_EQ(Run(options), 1) << c.events;
        // Compared as a whole and not searched: a bad script gives one line, led by the path of
        // the script, and nothing else.
        EXPECT_EQ(errors_.str(), options.inputScript + ": " + c.error + "\n") << c.events;
        EXPECT_FALSE(fs::exists(options.dumpPath)) << c.events;
    }
}

TEST_F(HeadlessRunTest, SceneThatCannotLoadFailsWithItsProblems) {
    engine::HeadlessRunOptions options = Options("never.json");
    options.scene = (content_test::FixtureContent() / "scenes/broken.json").string();
    EXPECT_EQ(Run(options), 1);
    // Searched for and not compared as a whole, so other problems in the same scene file do not
    // disturb the check.
    EXPECT_NE(errors_.str().find(options.scene + ": Player: Probe.sped: unknown field\n"), std::string::npos)
        << errors_.str();
    // A scene given as a number is a build index and not a path.
    options.scene = "3";  // beyond the fixture's build list
    EXPECT_EQ(Run(options), 1);
    EXPECT_EQ(errors_.str(), "scene 3 cannot be loaded\n");
    options.scene = "2";  // listed, but there is no such file
    EXPECT_EQ(Run(options), 1);
    // The reason is kept in the debug log lines even with the quiet log option on. The list must
    // hold this one line only, so nothing from the two runs before may remain in it.
    EXPECT_EQ(engine::DebugLogLines(),
              std::vector<std::string>{"scenes/missing.json: no such scene file in the content folder " +
                                       content_test::FixtureContent().string()});
}

TEST_F(HeadlessRunTest, ScenesLoadByBuildIndexAlsoDuringTheRun) {
    engine::HeadlessRunOptions options = Options("switched.json");
    // Starts by build index because the switch during the run also loads by index.
    options.scene = "0";
    options.frames = 5;
    options.inputScript =
        WriteScript("switch.json", R"({"events": [{"frame": 2, "call": "Switch#SceneSwitch.Load"}]})")
            .string();
    ASSERT_EQ(Run(options), 0) << errors_.str();
    std::ifstream in(options.dumpPath);
    const Json dump = Json::parse(in);
    EXPECT_EQ(dump["scene"], 1);
    // Frames are counted over the whole run, across the change of scene, while the scene time
    // starts again from 0 with the new scene.
    EXPECT_EQ(dump["frames"], 5);
    EXPECT_FLOAT_EQ(dump["sceneTime"].get<float>(),
                    0.04f);  // two frames since the load at the end of frame 2
    // The first object has to come from the new scene: the dump describes the scene that is active
    // at the end, not the one the run began with.
    EXPECT_EQ(dump["objects"][0]["path"], "Main Camera");
}

}  // namespace
