/*
 * Checks that engine::ParseJson and engine::ReadJsonFile either return a Json value or a one-line
 * problem saying where the text went wrong. Hand-written texts pin the exact messages and the
 * depth limit. A folder of conformance files is then parsed twice, by the engine and by
 * Json::parse, and the two outcomes are compared. The last test goes through real files in a
 * temporary folder. A failed result is read through problem(), a successful one through * or ->,
 * so each test asserts success or failure before touching either.
 */
#include "engine/registry/JsonFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using engine::Json;

// Gives depth opening brackets followed by as many closing ones, so Nested(2) is "[[]]". The text
// is valid JSON at any depth of at least 1, which leaves the depth limit as the sole reason to
// refuse it.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonFileTest, RefusesWhatWouldCrashOrOverflowNamingTheLineAndColumn) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // Columns count from 1 and point at the character where reading stopped: in "[-1e400]" that is
    // the last digit, column 7. In the 3000-deep row the object is level 1 and five characters
    // precede the brackets, so the 64th bracket, at column 5 + 64 = 69, opens level 65. The next
    // row has nine characters before its nested brackets, and the four inside the string do not
    // count as levels. The NUL row passes an explicit length because a plain C string would end at
    // the NUL.
    const Case cases[] = {
        {"{\"objects\": [\n  {\"position\": [0, 1e400, 0]}\n]}",
         "not valid JSON: line 2, column 24: number overflow parsing '1e400'"},
        {"[-1e400]", "not valid JSON: line 1, column 7: number overflow parsing '-1e400'"},
        {"{\n\"a\": " + Nested(3000) + "}", "not valid JSON: line 2, column " +
                                                std::to_string(5 + engine::kMaxJsonDepth) +
                                                ": nested deeper than 64 levels"},
        {"[\"[[[[\", " + Nested(engine::kMaxJsonDepth) + "]", "not valid JSON: line 1, column " +
                                                                  std::to_string(9 + engine::kMaxJsonDepth) +
                                                                  ": nested deeper than 64 levels"},
        {"{\"a\": tru}",
         "not valid JSON: line 1, column 10: syntax error while parsing value - invalid literal; "
         "last read: '\"a\": tru}'"},
        {std::string("{}\n \0 []", 7), "not valid JSON: line 2, column 2: a NUL byte"},
        {"",
         "not valid JSON: line 1, column 1: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        const engine::Result<Json> parsed = engine::ParseJson(c.text);
        // The 3000-deep text is over 6000 characters long, so failure messages show just its
        // start.
        ASSERT_FALSE(parsed) << c.text.substr(0, 80);
        EXPECT_EQ(parsed.problem(), c.problem) << c.text.substr(0, 80);
    }
}

TEST(JsonFileTest, ReadsUpToTheDepthLimitAndKeepsTheLastOfRepeatedKeys) {
    const engine::Result<Json> deepest = engine::ParseJson(Nested(engine::kMaxJsonDepth));
    ASSERT_TRUE(deepest) << deepest.problem();
    EXPECT_EQ(deepest->dump(), Nested(engine::kMaxJsonDepth));

    const engine::Result<Json> repeated =
        engine::ParseJson(R"({"b": 1, "a": [true, null], "b": {"c": 2.5}})");
    ASSERT_TRUE(repeated) << repeated.problem();
    // The repeated "b" takes the last value but stays in its first position, ahead of "a".
    // Comparing the dumped text checks this order too.
    EXPECT_EQ(repeated->dump(), R"({"b":{"c":2.5},"a":[true,null]})");
}

// Every case of the public JSON test suite parses to what nlohmann's own parser gives, or is refused with a
// position where that parser throws, nests too deep or stops at a NUL byte; none crashes.
TEST(JsonFileTest, AgreesWithTheReferenceParserOnTheConformanceSuite) {
    const std::filesystem::path suite =
        std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/conformance/jsontestsuite/test_parsing";
    ASSERT_TRUE(std::filesystem::is_directory(suite)) << suite;
    // Counted so that an empty folder fails at the end instead of passing with nothing checked.
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        ++cases;
        const std::string name = entry.path().filename().string();
        const std::string text = testing_support::ReadBytes(entry.path());
        const engine::Result<Json> ours = engine::ParseJson(text);
        Json reference;
        bool referenceParsed = true;
        try {
            reference = Json::parse(text);
        } catch (const Json::exception&) {
            referenceParsed = false;
        }
        // These are recognised by file name, as the test does not measure depth itself. 500 nested
        // arrays exceed the 64-level limit, so the engine must refuse them even where the
        // reference accepts them.
        const bool tooDeep = name == "n_structure_100000_opening_arrays.json" ||
                             name == "n_structure_open_array_object.json" ||
                             name == "i_structure_500_nested_arrays.json";
        // The reference reader stops at a NUL byte as if the text ended there; ours refuses it.
        const bool hasNul = text.find('\0') != std::string::npos;
        if (referenceParsed && !tooDeep && !hasNul) {
            ASSERT_TRUE(ours) << name << ": " << ours.problem();
            EXPECT_EQ(*ours, reference) << name;
        } else {
            ASSERT_FALSE(ours) << name;
            // rfind with position 0 can match at the start alone, so this is a starts-with test.
            EXPECT_EQ(ours.problem().rfind("not valid JSON: line ", 0), 0u) << name << ": " << ours.problem();
        }
        // y_ cases must be accepted and n_ cases refused; i_ cases may go either way.
        if (name[0] == 'y') {
            EXPECT_TRUE(ours) << name;
        } else if (name[0] == 'n') {
            EXPECT_FALSE(ours) << name;
        }
    }
    EXPECT_GT(cases, 0);
}

TEST(JsonFileTest, ReadsAFileAndSaysWhyOneCannotBeRead) {
    const testing_support::TempFolder folder;
    testing_support::WriteBytes(folder / "ok.json", R"({"events": []})");
    const engine::Result<Json> read = engine::ReadJsonFile(folder / "ok.json", "input script");
    ASSERT_TRUE(read) << read.problem();
    EXPECT_EQ(*read, Json::parse(R"({"events": []})"));

    // The second argument is the caller's name for the expected content, and it comes back in the
    // message: "input script" gives "not an input script".
    const engine::Result<Json> folderRead = engine::ReadJsonFile(folder.path(), "input script");
    ASSERT_FALSE(folderRead);
    EXPECT_EQ(folderRead.problem(), "is a directory, not an input script");
}

}  // namespace
