#pragma once
// Frame time, scene time and game time, as the frame loop advanced them.

#include <cstdint>

namespace engine {

class Time {
public:
    // Duration of the last frame, in seconds.
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    // Seconds since the application started.
    static float time() { return static_cast<float>(gameTime_); }
    // Seconds since the current scene finished loading.
    static float timeSinceLevelLoad() { return static_cast<float>(sceneTime_); }
    static double sceneTimeExact() { return sceneTime_; }
    static std::uint64_t frameCount() { return frameCount_; }
    // The step of physics and of every fixed step of a frame.
    static constexpr float fixedDeltaTime = 0.02f;

    // Used by the frame loop only.
    static void Advance(double dt) {
        deltaTime_ = dt;
        gameTime_ += dt;
        sceneTime_ += dt;
        ++frameCount_;
    }
    static void ResetSceneTime() { sceneTime_ = 0.0; }
    static void ResetAll() {
        deltaTime_ = gameTime_ = sceneTime_ = 0.0;
        frameCount_ = 0;
    }

private:
    static inline double deltaTime_ = 0.0;
    static inline double gameTime_ = 0.0;
    static inline double sceneTime_ = 0.0;
    static inline std::uint64_t frameCount_ = 0;
};

}  // namespace engine
