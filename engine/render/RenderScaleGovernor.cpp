#include "engine/render/RenderScaleGovernor.h"

#include <algorithm>

namespace engine {
namespace {

// Weight of the newest frame in the running mean: about the last half second at 60 frames per second.
constexpr float kMeanWeight = 1.0f / 30.0f;

}  // namespace

float RenderScaleGovernor::Update(float frameSeconds, const RenderSettingsValues& settings) {
    const float highest = std::clamp(settings.renderScale, kLowestScale, 1.0f);
    if (!settings.adaptiveRenderScale) {
        scale_ = highest;
        return scale_;
    }
    const float lowest = std::clamp(settings.minRenderScale, kLowestScale, highest);
    scale_ = std::clamp(scale_, lowest, highest);
    meanFrameTime_ += (frameSeconds - meanFrameTime_) * kMeanWeight;
    ++framesSinceChange_;
    if (framesSinceChange_ < kSettleFrames) return scale_;

    const bool late = meanFrameTime_ > kTargetFrameTime * kLateFactor;
    if (late) {
        calmFrames_ = 0;
        if (scale_ > lowest) {
            scale_ = std::max(scale_ - kStep, lowest);
            framesSinceChange_ = 0;
            calmNeeded_ = std::min(calmNeeded_ * 2, kLongestCalmFrames);
            // Judge the new size by its own frames.
            meanFrameTime_ = kTargetFrameTime;
        }
    } else if (scale_ < highest && ++calmFrames_ >= calmNeeded_) {
        scale_ = std::min(scale_ + kStep, highest);
        framesSinceChange_ = 0;
        calmFrames_ = 0;
    }
    return scale_;
}

}  // namespace engine
