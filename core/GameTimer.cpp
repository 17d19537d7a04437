/*
 * Sums play time in shared statics that outlast each timer, while lastFocus marks where the
 * uncounted stretch of this scene begins.
 */
#include "core/GameTimer.h"

#include "core/SaveKeys.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"

namespace game {

void GameTimer::Awake() {
    playTime = engine::Store::GetFloat(SaveKeys::kPlayTime, 0.0f);
    lastStretch = 0.0f;
}

void GameTimer::OnDestroy() {
    lastStretch = engine::Time::timeSinceLevelLoad() - lastFocus;
}

void GameTimer::OnApplicationFocus(bool focus) {
    if (focus) return;
    const float now = engine::Time::timeSinceLevelLoad();
    // With playTime 100, lastFocus 30 and now 50, the total becomes 120; moving lastFocus to 50
    // keeps those 20 seconds from being added again.
    playTime += now - lastFocus;
    lastFocus = now;
    engine::Store::SetFloat(SaveKeys::kPlayTime, playTime);
}

void RegisterGameTimer(engine::TypeRegistry& registry) {
    registry.Add<GameTimer>("GameTimer")
        .ReadOnly("lastFocus", &GameTimer::lastFocus)
        .Static("playTime", &GameTimer::playTime)
        .Static("lastStretch", &GameTimer::lastStretch);
}

}  // namespace game
