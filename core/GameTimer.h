#pragma once
// Accumulates the play time. Time counts only up to each loss of focus: the stretch after the last one
// (or after the scene load) is never added when the scene ends.
//
// Save keys: reads "playTime" (float, default 0) at creation; writes it at each loss of focus.

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class GameTimer : public engine::Behaviour {
public:
    // Total play time in seconds, one copy per process, kept across scene loads. Read when a win's time
    // is reported.
    static inline float playTime = 0.0f;

    // The scene time since the last loss of focus (or the scene load) when the timer's scene ended. Not
    // part of playTime, which counts only up to each loss of focus, but part of the game just played: a
    // game won in one stretch is reported with that stretch. Zero again when the next timer is created.
    static inline float lastStretch = 0.0f;

    // The scene time of the last loss of focus this instance saw.
    float lastFocus = 0.0f;

    // The time of the game just played, as reported: playTime plus the last stretch.
    static float PlayedTime() { return playTime + lastStretch; }

    void Awake() override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;
};

void RegisterGameTimer(engine::TypeRegistry& registry);

}  // namespace game
