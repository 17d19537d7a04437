#pragma once
// The menu's record of the local game-services profile: when each of the two achievements was unlocked
// ("Locked" until then) and the five best play times of a win, as "1. 12:05" lines (minutes:seconds).
// Filled when first enabled; the captions beside the labels are scene content.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class ProfileRecords : public engine::Behaviour {
public:
    static constexpr int kShownTimes = 5;

    // Configured in the scene.
    engine::Ref<engine::Text> winAchievement;
    engine::Ref<engine::Text> lossAchievement;
    engine::Ref<engine::Text> bestTimes;
    // Practice games' records, kept apart; optional.
    engine::Ref<engine::Text> practiceWinAchievement;
    engine::Ref<engine::Text> practiceBestTimes;

    void Start() override;
};

void RegisterProfileRecords(engine::TypeRegistry& registry);

}  // namespace game
