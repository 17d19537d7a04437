#pragma once
// Chooses the fraction of the window the 3D scene is drawn at. Fixed at the settings' renderScale, or,
// with adaptiveRenderScale, lowered a step while the frames of the last moments run late (slower than
// 60 per second by a margin, so a display's own 60 Hz does not count as late), never below
// minRenderScale, and raised a step after a calm spell; every fall doubles the spell needed before the
// next rise (up to a limit), so a scene that only just misses does not flicker between two sizes.

#include "engine/render/RenderSettings.h"

namespace engine {

class RenderScaleGovernor {
public:
    static constexpr float kTargetFrameTime = 1.0f / 60.0f;
    static constexpr float kLateFactor = 1.2f;  // late: the mean frame time above this times the target
    static constexpr float kStep = 0.1f;
    static constexpr float kLowestScale = 0.1f;
    static constexpr int kSettleFrames = 30;  // frames after a change before the next is considered
    static constexpr int kFirstCalmFrames = 120;
    static constexpr int kLongestCalmFrames = 3840;

    // Takes the duration of the last frame (seconds, as measured) and returns the scale to draw at.
    float Update(float frameSeconds, const RenderSettingsValues& settings);
    // The scale last returned (1 before the first update).
    float scale() const { return scale_; }

private:
    float scale_ = 1.0f;
    float meanFrameTime_ = kTargetFrameTime;
    int framesSinceChange_ = 0;
    int calmFrames_ = 0;
    int calmNeeded_ = kFirstCalmFrames;
};

}  // namespace engine
