// The world fixture (tests/fixtures/world/mechanisms.json: one of each door, ladder, key-placement place
// and scare, with the player template) played through headless by an input script on a SQLite store in
// a folder of its own: each door opened, the ladder fitted and climbed, each place completed, each scare
// staged. A second run, a new session on the same store, restores every one of them at once, then
// leaves through the exit with the exit key.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/catalog/AllTypes.h"
#include "engine/app/headless/HeadlessRun.h"
#include "engine/math/Math.h"
#include "engine/registry/ValueCodec.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;

constexpr const char* kBody = "Player Rig/Player";
constexpr float kDoorTarget = 90.0f;

struct WorldRun {
    int exitCode = -1;
    std::string errors;
    std::map<int, Json> dumps;  // by the frames run when each was written
};

// Both runs are made once for the suite and the tests just read their dumps, so the tests may run
// in any order. Frame counts translate at 0.02 s a frame: frame 40 is 0.8 s of play.
class WorldPlayThroughTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_.emplace();
        // The order matters, as the second run restores what the first has saved. Dumps come every
        // 10 frames in the first run and every 5 in the second, so a test can ask for frame 40 of
        // the first but not for frame 45.
        first_ = RunWorld("play_through.json", 500, 10);
        second_ = RunWorld("escape.json", 40, 5);
    }
    static void TearDownTestSuite() {
        first_ = {};
        second_ = {};
        folder_.reset();
    }
    // A failed ASSERT here skips the test's body, so a run that failed shows its own error text
    // and not a trail of missing dumps.
    void SetUp() override {
        ASSERT_EQ(first_.exitCode, 0) << first_.errors;
        ASSERT_EQ(second_.exitCode, 0) << second_.errors;
    }

    static WorldRun RunWorld(const char* script, int frames, int dumpEvery) {
        const std::filesystem::path source(NIGHTWAKE_SOURCE_DIR);
        engine::HeadlessRunOptions options;
        options.scene = (source / "tests/fixtures/world/mechanisms.json").string();
        options.frames = frames;
        // The fixed step and seed make a run repeatable, which expectations tied to frame numbers
        // need.
        options.dt = 0.02f;
        options.session.seed = 7;
        options.session.contentRoot = source / "content";
        // One store file serves both runs, whereas the dump file is named after the script, so the
        // second run leaves the first one's dumps alone.
        options.session.store = (*folder_ / "save.db").string();
        options.inputScript = (source / "tests/fixtures/world" / script).string();
        options.dumpPath = (*folder_ / (std::string(script) + ".jsonl")).string();
        options.dumpEvery = dumpEvery;
        std::ostringstream errors;
        WorldRun run;
        run.exitCode = engine::RunHeadless(options, nightwake::RegisteredTypes(), errors);
        run.errors = errors.str();
        std::ifstream lines(options.dumpPath);
        // Each line is one JSON document. Its frame count is read before the document is moved
        // into the map; a line without a count lands under -1.
        for (std::string line; std::getline(lines, line);) {
            Json dump = Json::parse(line);
            const int frames = dump.value("frames", -1);
            run.dumps[frames] = std::move(dump);
        }
        return run;
    }

    // A missing dump is recorded as a failure without ending the test. The empty object returned
    // then is static, so the reference outlives the call.
    static const Json& At(const WorldRun& run, int frames) {
        static const Json none = Json::object();
        const auto found = run.dumps.find(frames);
        if (found == run.dumps.end()) ADD_FAILURE() << "no dump after " << frames << " frames";
        return found == run.dumps.end() ? none : found->second;
    }
    // Returns null without a failure, for tests that expect an object to be gone; Object below is
    // for those that must exist.
    static const Json* Find(const Json& dump, const std::string& path) {
        if (!dump.contains("objects")) return nullptr;
        for (const Json& object : dump["objects"]) {
            if (object["path"] == path) return &object;
        }
        return nullptr;
    }
    static const Json& Object(const Json& dump, const std::string& path) {
        static const Json none = Json::object();
        const Json* object = Find(dump, path);
        if (!object) ADD_FAILURE() << "no object " << path;
        return object ? *object : none;
    }
    // Reads the object's own flag, whatever the state of its parents. An absent object gives false
    // too but adds a failure, so an expected false still requires the object to be there.
    static bool Active(const Json& dump, const std::string& path) {
        return Object(dump, path).value("activeSelf", false);
    }
    // An absent component or field gives a JSON null and no failure of its own.
    static Json Field(const Json& dump, const std::string& path, const std::string& type,
                      const std::string& field) {
        const Json& object = Object(dump, path);
        if (!object.contains("components") || !object["components"].contains(type)) return nullptr;
        return object["components"][type].value(field, Json());
    }
    static engine::Vec3 Position(const Json& dump, const std::string& path) {
        const Json& p = Object(dump, path)["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
    // The dump lists x, y, z, w, while the Quat constructor takes w first. glm gets this angle
    // from an arcsine, so results lie between -90 and 90 degrees, with the doors' target at the
    // upper end.
    static float Yaw(const Json& dump, const std::string& path) {
        const Json& r = Object(dump, path)["rotation"];
        const engine::Quat rotation(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(),
                                    r[2].get<float>());
        return glm::degrees(glm::eulerAngles(rotation).y);
    }
    static std::string Held(const Json& dump) {
        return Field(dump, kBody, "PlayerInteraction", "HeldItemID").get<std::string>();
    }

    static inline std::optional<testing_support::TempFolder> folder_;
    static inline WorldRun first_;
    static inline WorldRun second_;
};

// ---- The first run: everything staged by the player ----

TEST_F(WorldPlayThroughTest, DoorsOpenByTheirSwitchTheirKeyAndAGateRisesWithItsChain) {
    // The dumps bracket each step: the Study Key is in hand at frame 30, out of it at 40 and
    // destroyed by 50, when the Gate Key is held.
    EXPECT_FALSE(Find(At(first_, 40), "Cellar Lever")) << "the used switch is destroyed";
    EXPECT_EQ(Held(At(first_, 30)), "Study Key");
    EXPECT_EQ(Held(At(first_, 40)), "") << "the key is used at its door";
    EXPECT_FALSE(Find(At(first_, 50), "Study Key"));
    EXPECT_EQ(Held(At(first_, 50)), "Gate Key");
    EXPECT_TRUE(Active(At(first_, 60), "Yard Gate Chain"));

    // The last dump, 10 s in, when the movements are over. A live motion may end slightly off its
    // target, so the tolerances are wider than those for the restored poses of the second run.
    const Json& end = At(first_, 500);
    EXPECT_NEAR(Yaw(end, "Cellar Door"), kDoorTarget, 0.2f);
    EXPECT_NEAR(Yaw(end, "Study Door"), kDoorTarget, 0.2f);
    EXPECT_NEAR(Position(end, "Yard Gate").y, 3.6f, 0.11f);
    EXPECT_FALSE(Field(end, "Study Door/Leaf", "BoxCollider", "enabled").get<bool>());
}

TEST_F(WorldPlayThroughTest, BothPiecesAreFittedAndTheLadderIsClimbed) {
    EXPECT_TRUE(Active(At(first_, 80), "Ladder Place/Slot 0"));
    EXPECT_FALSE(Active(At(first_, 80), "Ladder Place/Slot 1"));
    EXPECT_TRUE(Active(At(first_, 100), "Ladder Place/Slot 1"));
    EXPECT_EQ(Held(At(first_, 100)), "");
    // More than 2 units in the 40 frames since frame 100, which is 0.8 s, takes an average climb
    // above 2.5 units per second.
    EXPECT_GT(Position(At(first_, 140), kBody).y, Position(At(first_, 100), kBody).y + 2.0f)
        << "pushed up inside the fitted slot's ladder volume";
    // Just one of the two layouts is active; which one is left open here.
    EXPECT_NE(Active(At(first_, 10), "Ladder Layouts/Layout A"),
              Active(At(first_, 10), "Ladder Layouts/Layout B"));
}

TEST_F(WorldPlayThroughTest, EachPlaceCompletesAndThePrisonersDoorShakesFirst) {
    EXPECT_TRUE(Active(At(first_, 170), "Lion/Lion Key Placed"));
    EXPECT_TRUE(Active(At(first_, 170), "Lion Reward"));

    EXPECT_TRUE(Active(At(first_, 190), "Gargoyle/Stone 1"));
    EXPECT_FALSE(Active(At(first_, 190), "Gargoyle/Stone 2"));
    EXPECT_FALSE(Field(At(first_, 190), "Gargoyle", "Update_SE", "activated").get<bool>());
    EXPECT_TRUE(Active(At(first_, 210), "Gargoyle/Stone 2"));
    // From frame 210 to 500 there are 5.8 s. Less the 2 s wait, that leaves at least 3.8 s of
    // movement at 1 unit per second, so a target moved much farther away in the fixture would need
    // a longer run.
    EXPECT_NEAR(
        glm::distance(Position(At(first_, 500), "Gargoyle"), Position(At(first_, 500), "Gargoyle Target")),
        0.0f, 0.11f);

    // The second approach without the meat starts a shake and counts again from 0.
    EXPECT_EQ(Field(At(first_, 220), "Prison Door", "Update_SE", "collisionCount").get<int>(), 1);
    EXPECT_EQ(Field(At(first_, 230), "Prison Door", "Update_SE", "collisionCount").get<int>(), 0);
    // Still hidden after the shake has started, so it is the meat, delivered by frame 250, that
    // reveals the ladder.
    EXPECT_FALSE(Active(At(first_, 240), "Prison Ladder"));
    EXPECT_TRUE(Active(At(first_, 250), "Prison Ladder"));
    EXPECT_TRUE(Field(At(first_, 250), "Prison Door", "Update_SE", "activated").get<bool>());
}

TEST_F(WorldPlayThroughTest, ScaresPlayAndTheGateCrashReleasesTheMonster) {
    EXPECT_TRUE(Active(At(first_, 260), "Crawl Scare"));
    EXPECT_FALSE(Active(At(first_, 340), "Crawl Scare")) << "gone after its delay and duration";
    EXPECT_GT(Position(At(first_, 500), "Crawler").x, 57.0f) << "the figure walked toward its target";

    EXPECT_TRUE(Active(At(first_, 280), "Crash Gate Closed")) << "stage 1 only plays the sounds";
    EXPECT_FALSE(Active(At(first_, 280), "Monster"));
    // Stage 2 falls between the dumps at 280 and 300: the closed gate is swapped for the open one
    // and the monster is switched on.
    EXPECT_TRUE(Active(At(first_, 300), "Crash Gate Open"));
    EXPECT_FALSE(Active(At(first_, 300), "Crash Gate Closed"));
    EXPECT_TRUE(Active(At(first_, 300), "Monster"));
    EXPECT_FALSE(Active(At(first_, 300), "Behind Gate Sound"));
}

TEST_F(WorldPlayThroughTest, TheFadeInEndsOnTheRightControlsAndAwakeTargetsAreOn) {
    EXPECT_FALSE(Active(At(first_, 10), "Right Controls"));
    EXPECT_TRUE(Active(At(first_, 40), "Right Controls"));
    EXPECT_FALSE(Active(At(first_, 40), "Left Controls"));
    // Index 3 is alpha. Exactly 0 means the fade finished on its end value, not merely near it.
    EXPECT_EQ(Field(At(first_, 40), "Fade Canvas/Overlay", "Image", "color")[3].get<float>(), 0.0f);
    EXPECT_TRUE(Active(At(first_, 10), "Hall Lamp"));
}

// ---- The second run on the same store ----

TEST_F(WorldPlayThroughTest, ANewSessionOnTheSameStoreRestoresEveryMechanism) {
    // Only 0.1 s into the session, so a door or gate that replayed its movement would still be
    // short of its target.
    const Json& restored = At(second_, 5);
    // The lever exists here but is inactive, unlike in the first run, where using it removed the
    // object.
    EXPECT_FALSE(Active(restored, "Cellar Lever"));
    EXPECT_NEAR(Yaw(restored, "Cellar Door"), kDoorTarget, 0.01f);
    EXPECT_NEAR(Yaw(restored, "Study Door"), kDoorTarget, 0.01f);
    EXPECT_FALSE(Field(restored, "Cellar Door/Leaf", "BoxCollider", "enabled").get<bool>());
    EXPECT_FLOAT_EQ(Position(restored, "Yard Gate").y, 3.6f);
    EXPECT_TRUE(Active(restored, "Yard Gate Chain"));
    EXPECT_FALSE(Find(restored, "Study Key")) << "used keys stay used";

    EXPECT_TRUE(Active(restored, "Ladder Place/Slot 0"));
    EXPECT_TRUE(Active(restored, "Ladder Place/Slot 1"));
    // Compared with the layout the first run showed, not with a fixed name, since either may be
    // the active one.
    for (const char* layout : {"Ladder Layouts/Layout A", "Ladder Layouts/Layout B"})
        EXPECT_EQ(Active(restored, layout), Active(At(first_, 10), layout)) << layout;

    EXPECT_TRUE(Active(restored, "Lion/Lion Key Placed"));
    EXPECT_TRUE(Active(restored, "Lion Reward"));
    // Exact equality, where the live move was allowed to stop up to 0.11 short.
    EXPECT_EQ(Position(restored, "Gargoyle"), Position(restored, "Gargoyle Target"));
    EXPECT_TRUE(Active(restored, "Gargoyle/Stone 1"));
    EXPECT_TRUE(Active(restored, "Gargoyle/Stone 2"));
    EXPECT_TRUE(Active(restored, "Prison Ladder"));
    EXPECT_FALSE(Field(restored, "Prison Door", "BoxCollider", "enabled").get<bool>());

    EXPECT_FALSE(Active(restored, "Crawl Scare"));
    EXPECT_TRUE(Active(restored, "Crash Gate Open"));
    EXPECT_FALSE(Active(restored, "Crash Gate Closed"));
    EXPECT_TRUE(Active(restored, "Monster"));
    // With this collider off, entering the place again cannot stage the crash a second time.
    EXPECT_FALSE(Field(restored, "Gate Crash", "BoxCollider", "enabled").get<bool>());
}

TEST_F(WorldPlayThroughTest, TheExitKeyAtTheExitOpensItsDoorAndStartsTheEscape) {
    EXPECT_EQ(Held(At(second_, 20)), "Key");
    EXPECT_FALSE(Field(At(second_, 20), kBody, "PlayerInteraction", "escaping").get<bool>());
    const Json& leaving = At(second_, 40);
    EXPECT_TRUE(Field(leaving, kBody, "PlayerInteraction", "escaping").get<bool>());
    // The escape began after frame 20, so the door has had at most 0.4 s to swing; part of the
    // turn is asked for, not the full 90 degrees.
    EXPECT_GT(Yaw(leaving, "Exit Door"), 30.0f) << "the exit door swings open";
}

}  // namespace
