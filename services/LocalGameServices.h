#pragma once
// The game-services client of a device without a platform service: the player's local profile. A sign-in
// (silent or not) succeeds `signInDelay` seconds of game time after it is asked for, once the client has
// been initialised and activated. Completions run on the main thread: a failure at once, a sign-in's
// success at the first call into the client after the delay. Reports made while signed out fail and
// record nothing.

#include <memory>
#include <optional>
#include <vector>

#include "services/GameServicesClient.h"
#include "services/LocalProfile.h"

namespace game {

class LocalGameServices final : public GameServicesClient {
public:
    LocalGameServices(LocalProfile& profile, float signInDelay)
        : profile_(profile), signInDelay_(signInDelay) {}

    void Initialize(const ClientConfiguration& configuration) override;
    void Activate() override;
    void SignIn(bool silent, Completion done) override;
    bool IsSignedIn() override;
    // Progress of 100 or more unlocks the achievement; less records nothing.
    void ReportProgress(const std::string& achievementId, double progress, Completion done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) override;

private:
    // Completes a sign-in whose delay has passed.
    void CatchUp();

    LocalProfile& profile_;
    float signInDelay_;
    bool initialized_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    std::optional<float> signInDue_;   // game time at which the pending sign-in succeeds
    std::vector<Completion> waiting_;  // completions of the pending sign-in
};

}  // namespace game
