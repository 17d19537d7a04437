#pragma once
// Connects the game to the game services: the first live instance signs the player in (silently, then
// interactively if that has not worked after 3 s) and reports a win, a loss and a win's play time. A
// report made while signed out asks for one silent sign-in and is sent 3 s later whatever came of it.
// Results are never examined.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class GPGSManager : public engine::Behaviour {
public:
    // The instance in charge of sign-in and reports; empty at process start and once it is destroyed.
    static inline engine::Ref<GPGSManager> main;

    // Claims `main` unless a live instance holds it; the claimant signs in.
    void Awake() override;

    void ReportWin();
    void ReportLoss();
    void ReportTime();
    // The completion of every sign-in request: the outcome changes nothing.
    void SignInCallback(bool success);

    // The leaderboard score of a play time: whole seconds (truncated toward zero) times 1000.
    static std::int64_t PlayTimeScore(float seconds);

private:
    engine::Sequence Authenticate();
    engine::Sequence WinRetry();
    engine::Sequence LossRetry();
    engine::Sequence TimeRetry();
    // A silent sign-in, 3 s, then the achievement `id` reported complete.
    engine::Sequence AchievementRetry(std::string id);
    // Reports the achievement `id` complete when signed in; otherwise starts `retry`.
    void ReportCompleted(const std::string& id, engine::Sequence (GPGSManager::*retry)());
    // A completion handler that hands the outcome to SignInCallback while this instance lives.
    std::function<void(bool)> SignInHandler();
};

void RegisterGPGSManager(engine::TypeRegistry& registry);

}  // namespace game
