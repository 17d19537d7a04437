// `nightwake map` on the world fixture: the picture has wall pixels where its wall stands and none on the
// open floor, and its doors, keys and places are labelled by name, the labels drawn where it says.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    bool Is(int x, int y, int r, int g, int b) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return p[0] == r && p[1] == g && p[2] == b;
    }
};

class MapCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path source(NIGHTWAKE_SOURCE_DIR);
        run_ = testing_support::RunNightwake(
            "map " + (source / "tests/fixtures/world/mechanisms.json").string() + " -o " +
            (folder_ / "map.png").string() + " --content " + (source / "content").string());
        ASSERT_EQ(run_.exitCode, 0) << run_.output;
        int channels = 0;
        picture_.pixels.reset(stbi_load((folder_ / "map.png").string().c_str(), &picture_.width,
                                        &picture_.height, &channels, 3));
        ASSERT_TRUE(picture_.pixels);
        std::smatch scale;
        ASSERT_TRUE(std::regex_search(
            run_.output, scale,
            std::regex(R"(one unit is ([0-9.]+) pixels; .* x 0 is column ([0-9]+), z 0 is row ([0-9]+))")))
            << run_.output;
        unit_ = std::stof(scale[1]);
        column0_ = std::stof(scale[2]);
        row0_ = std::stof(scale[3]);
    }

    // The pixel of a point of the level's floor plan in the first panel.
    int Column(float x) const { return static_cast<int>(column0_ + x * unit_); }
    int Row(float z) const { return static_cast<int>(row0_ - z * unit_); }

    testing_support::TempFolder folder_;
    testing_support::CommandResult run_;
    Picture picture_;
    float unit_ = 0.0f;
    float column0_ = 0.0f;
    float row0_ = 0.0f;
};

constexpr int kWall[3] = {230, 220, 200};  // walls of the middle storey

TEST_F(MapCommandTest, WallPixelsLieWhereTheWallStandsAndNowhereOnTheOpenFloor) {
    // The wall runs along x from -10 to 80 at z -29.5, 0.4 thick.
    for (float x : {-5.0f, 20.0f, 60.0f}) {
        EXPECT_TRUE(picture_.Is(Column(x), Row(-29.5f), kWall[0], kWall[1], kWall[2])) << "wall at x " << x;
    }
    for (float z : {-26.0f, -20.0f}) {
        EXPECT_FALSE(picture_.Is(Column(20.0f), Row(z), kWall[0], kWall[1], kWall[2]))
            << "open floor at z " << z;
    }
}

TEST_F(MapCommandTest, KeysAndTheDoorsTheyOpenAreLabelledWhereTheLinesSay) {
    EXPECT_NE(run_.output.find("\"Study Door (key: Study Key)\" at x 8.0, z -10.0"), std::string::npos)
        << run_.output;
    EXPECT_NE(run_.output.find("\"Cellar Door (switch: Cellar Lever)\""), std::string::npos);
    std::smatch key;
    ASSERT_TRUE(std::regex_search(
        run_.output, key, std::regex(R"("Study Key" at x 0\.0, z 2\.6 \(pixel ([0-9]+), ([0-9]+)\))")))
        << run_.output;
    // The label's letters: light pixels within the text's box.
    const int x0 = std::stoi(key[1]), y0 = std::stoi(key[2]);
    int letters = 0;
    for (int y = y0; y < y0 + 8; ++y) {
        for (int x = x0; x < x0 + 45; ++x) letters += picture_.Is(x, y, 240, 240, 240) ? 1 : 0;
    }
    EXPECT_GT(letters, 40);
}

}  // namespace
