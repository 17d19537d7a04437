// `nightwake assign-ids` on a copy of a scene with empty, missing, kept and repeated save ids: which ids
// it writes, that every other byte of the file stays as it was, and that a file it cannot use is left
// alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::RunNightwake;

// Only membership counts here: characters are looked up one by one, so the order and repeats in
// this string make no difference to the tests.
constexpr std::string_view kPool =
    "QWE-RTYUIO-PASD-FGHJKL-ZXCVB-NMqw-ertyu-iopasd-fghjkl-zxcv-bnm1-2-3-456-78-90";

class AssignIdsCommandTest : public ::testing::Test {
protected:
    // Each test works on its own copy in a temporary folder, so the command never writes to the
    // fixture in the source tree. The original bytes are kept to compare with.
    AssignIdsCommandTest() {
        original_ = ReadBytes(fs::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/content/scenes/save_ids.json");
        testing_support::WriteBytes(scene_, original_);
    }

    // The save id of each object's first component, by object name.
    std::map<std::string, std::string> IdsByObject() const {
        // Looks only at the first component and needs object names to be unique, as a later one
        // would overwrite an earlier. "(missing)" tells an absent id from an empty one.
        std::map<std::string, std::string> ids;
        const nlohmann::json scene = nlohmann::json::parse(ReadBytes(scene_));
        for (const auto& object : scene["objects"])
            ids[object["name"]] = object["components"][0].value("saveId", "(missing)");
        return ids;
    }

    static void ExpectDrawnFromThePool(const std::string& id) {
        EXPECT_EQ(id.size(), 11u) << id;
        for (char c : id) EXPECT_NE(kPool.find(c), std::string_view::npos) << id;
    }

    // Replaces the first match only, so `from` must hold enough of the surrounding text to pick
    // the right place. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value; without a match the text comes back unchanged and the test fails.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    testing_support::TempFolder folder_;
    // Built from folder_, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    fs::path scene_ = folder_ / "scene.json";
    std::string original_;
};

TEST_F(AssignIdsCommandTest, FillsEmptyMissingAndRepeatedIdsAndKeepsEveryOtherByte) {
    const auto run = RunNightwake("assign-ids " + scene_.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // One id was empty, one missing and one repeated, which makes three.
    EXPECT_EQ(run.output, scene_.string() + ": 3 save ids written\n");

    const auto ids = IdsByObject();
    EXPECT_EQ(ids.at("Hall Gate"), "kept-id-one");  // the first of a repeated id keeps it
    EXPECT_EQ(ids.at("Lion"), "lion-place");
    // A set drops equal values, so a size of 3 shows that the new ids also differ from each other.
    const std::set<std::string> fresh{ids.at("Cellar Door"), ids.at("Chapel Door"), ids.at("Copy Gate")};
    EXPECT_EQ(fresh.size(), 3u);
    for (const std::string& id : fresh) {
        ExpectDrawnFromThePool(id);
        EXPECT_NE(id, "kept-id-one");
    }

    // The file is the original with exactly these three values written.
    std::string expected = Replaced(original_, R"("saveId": "", "door": true)",
                                    R"("saveId": ")" + ids.at("Cellar Door") + R"(", "door": true)");
    // An object without the key gets it inserted right after the type. The search text has "door"
    // directly behind the type, so it cannot match an object that already has a save id.
    expected = Replaced(expected, R"("type": "OpenDoor", "door": true)",
                        R"("type": "OpenDoor", "saveId": ")" + ids.at("Chapel Door") + R"(", "door": true)");
    expected = Replaced(expected, R"("saveId": "kept-id-one", "gate": true}]})",
                        R"("saveId": ")" + ids.at("Copy Gate") + R"(", "gate": true}]})");
    // Comparing bytes and not parsed JSON also catches changes in spacing, key order or line ends.
    EXPECT_EQ(ReadBytes(scene_), expected);

    const auto check = RunNightwake("check " + scene_.string());
    EXPECT_EQ(check.exitCode, 0) << check.output;

    // Nothing left to do: the file is not touched again.
    const auto again = RunNightwake("assign-ids " + scene_.string());
    // A second run finds nothing to fill in, so running the command repeatedly does not change ids
    // that are already in use.
    EXPECT_EQ(again.output, scene_.string() + ": 0 save ids written\n");
    EXPECT_EQ(ReadBytes(scene_), expected);
}

TEST_F(AssignIdsCommandTest, AllRenewsEveryIdWithOnesNotSeenBefore) {
    const auto run = RunNightwake("assign-ids --all " + scene_.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The three from the test above plus the two ids that a plain run keeps.
    EXPECT_EQ(run.output, scene_.string() + ": 5 save ids written\n");
    std::set<std::string> renewed;
    for (const auto& [name, id] : IdsByObject()) {
        ExpectDrawnFromThePool(id);
        EXPECT_TRUE(id != "kept-id-one" && id != "lion-place") << name;
        renewed.insert(id);
    }
    EXPECT_EQ(renewed.size(), 5u);
}

TEST_F(AssignIdsCommandTest, AFileItCannotUseIsLeftUntouchedWithALineNamingIt) {
    struct Case {
        std::string bytes;
        std::string problem;
    };
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"Door\", \"components\": [{\"type\": \"OpenDoor\"}]\n",
         "not valid JSON: line 3, column 1"},
        {"[1, 2]", "a scene file holds one JSON object"},
    };
    for (const Case& c : cases) {
        testing_support::WriteBytes(scene_, c.bytes);
        const auto run = RunNightwake("assign-ids " + scene_.string());
        EXPECT_EQ(run.exitCode, 1);
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // open what the parser adds after it.
        EXPECT_EQ(run.output.rfind("nightwake assign-ids: " + scene_.string() + ": " + c.problem, 0), 0u)
            << run.output;
        EXPECT_EQ(ReadBytes(scene_), c.bytes);
    }
    const auto missing = RunNightwake("assign-ids " + (folder_ / "none.json").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output,
              "nightwake assign-ids: " + (folder_ / "none.json").string() + ": cannot open the scene file\n");
    // The scene file is still the only entry: the missing file was not created, and no temporary
    // file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);

    // A wrong command line exits with 2, which a script can tell from the 1 given for a file that
    // cannot be used.
    EXPECT_EQ(RunNightwake("assign-ids").exitCode, 2);
    EXPECT_EQ(RunNightwake("assign-ids " + scene_.string() + " --every").exitCode, 2);
}

}  // namespace
