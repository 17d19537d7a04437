// The frame presenter's debug labels on llvmpipe: a DebugDraw label shows where its world point projects
// through the viewing camera while the debug view is on, and not at all while it is off.

#include "engine/app/window/FramePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

namespace {

using engine::DebugDraw;
using engine::Vec3;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class FramePresenterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        presenter_ = std::make_unique<engine::FramePresenter>();
        // A camera at (0, 0, -6) looking along +z at nothing: the frame is black.
        Load([](engine::Scene& scene) { testing_support::AddMainCamera(scene); });
        Frames(1);
    }
    void TearDown() override {
        DebugDraw::enabled = false;
        EngineFixture::TearDown();
        presenter_.reset();
    }

    // Draws a frame with a red label at `point` and counts the red pixels in the box of `size` pixels
    // (cut to the picture) that starts where the point projects, centred across it.
    int RedPixelsOfLabelAt(Vec3 point, engine::Vec2 size) {
        DebugDraw::Label(point, "roaming", {1, 0, 0, 1});
        presenter_->Draw(kWidth, kHeight, kDt);
        const engine::gl::Image image = engine::gl::ReadFramebuffer(kWidth, kHeight);
        const Vec3 at = engine::Camera::main()->WorldToScreenPoint(point);
        const int left = static_cast<int>(at.x);
        const int right = std::min(static_cast<int>(at.x + size.x), kWidth);
        const int bottom = std::max(static_cast<int>(at.y - size.y * 0.5f), 0);
        const int top = std::min(static_cast<int>(at.y + size.y * 0.5f), kHeight);
        int count = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                const engine::Color pixel = image.At(x, y);
                if (pixel.r > 0.5f && pixel.g < 0.2f) ++count;
            }
        }
        return count;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::FramePresenter> presenter_;
};

TEST_F(FramePresenterTest, DebugLabelShowsWhereItsPointProjects) {
    DebugDraw::enabled = true;
    EXPECT_GT(RedPixelsOfLabelAt({-1, 1, 0}, {80, 24}), 20);
}

TEST_F(FramePresenterTest, DebugLabelIsNotDrawnWhileTheViewIsOff) {
    EXPECT_EQ(RedPixelsOfLabelAt({-1, 1, 0}, {kWidth, 2 * kHeight}), 0);
}

}  // namespace
