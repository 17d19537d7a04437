// `nightwake screenshot` and `nightwake play` as a user runs them: separate processes of the real
// executable, their exit codes, messages and the PNG written.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Result = testing_support::CommandResult;

// The Mesa driver leaves allocations behind once SDL has unloaded it, where the leak checker cannot
// tell them from ours; the in-process tests check our own code for leaks.
Result Nightwake(const std::string& environment, const std::string& arguments) {
    return testing_support::RunNightwake(arguments, environment + " ASAN_OPTIONS=detect_leaks=0");
}

std::string Fixture(const std::string& name) {
    return (fs::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/desktop" / name).string();
}

struct Png {
    int width = 0;
    int height = 0;
    std::array<int, 3> At(int x, int yFromTop) const {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    std::vector<unsigned char> pixels;
};

Png ReadPng(const fs::path& file) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &png.width, &png.height, &channels, 4);
    if (data) {
        png.pixels.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
    }
    return png;
}

TEST(ScreenshotCommandTest, WritesTheDrawnSceneTopRowFirst) {
    const testing_support::TempFolder folder;
    const fs::path out = folder / "lit_box.png";
    const Result result = Nightwake(
        "", "screenshot " + Fixture("lit_box.json") + " --frames 2 --size 64x48 -o " + out.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Png png = ReadPng(out);
    ASSERT_EQ(png.width, 64);
    ASSERT_EQ(png.height, 48);
    // The box stands one unit above the view's centre line: it fills the upper middle of the picture
    // (rows counted from the top), and the fog's blue is all around it.
    const auto box = png.At(32, 14);
    EXPECT_GT(box[0], 150);
    EXPECT_LT(box[1], 30);
    EXPECT_EQ(png.At(32, 44), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(png.At(2, 2), (std::array<int, 3>{0, 0, 255}));
}

// A monster 10 units ahead of the camera, in nothing but fog: the debug view alone puts anything else in
// the picture, its spheres, sight lines and state label.
TEST(ScreenshotCommandTest, DebugDrawsTheMonstersDebugViewOverTheScene) {
    const testing_support::TempFolder folder;
    const fs::path plain = folder / "plain.png";
    const fs::path debug = folder / "debug.png";
    const std::string scene = "screenshot " + Fixture("monster.json") + " --frames 3 --size 96x64 -o ";
    const Result plainRun = Nightwake("", scene + plain.string());
    ASSERT_EQ(plainRun.exitCode, 0) << plainRun.output;
    const Result debugRun = Nightwake("", scene + debug.string() + " --debug");
    ASSERT_EQ(debugRun.exitCode, 0) << debugRun.output;

    const Png without = ReadPng(plain);
    const Png with = ReadPng(debug);
    ASSERT_EQ(without.pixels.size(), with.pixels.size());
    ASSERT_EQ(with.width, 96);
    int fog = 0;
    int changed = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            fog += without.At(x, y) == std::array<int, 3>{0, 0, 255} ? 1 : 0;
            changed += without.At(x, y) != with.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(fog, with.width * with.height) << "without --debug only the fog shows";
    EXPECT_GT(changed, 100);
}

TEST(ScreenshotCommandTest, ReportsWhatItCannotUse) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    const testing_support::TempFolder folder;
    const std::string out = (folder / "unused.png").string();
    const Case cases[] = {
        {"missing.json", 1, "missing.json"},
        {"lit_box.json --size 64", 2, "--size expects WIDTHxHEIGHT"},
        {"lit_box.json --input missing-script.json", 1, "missing-script.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string arguments = std::string(c.arguments).starts_with("lit_box")
                                          ? Fixture("") + c.arguments
                                          : std::string(c.arguments);
        const Result result = Nightwake("", "screenshot " + arguments + " -o " + out);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(PlayCommandTest, WithoutADisplayExitsAtOnceWithOneLineSayingHowToRunHeadless) {
    const Result result =
        Nightwake("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "play --store :memory:");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("nightwake run SCENE --headless"), std::string::npos) << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
}

}  // namespace
