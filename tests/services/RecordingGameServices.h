#pragma once
// A stand-in for the platform's game-services client: it records every call with the scene time it came
// at, and is signed in exactly when the test says so. Completions are called at once with the state.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "services/GameServicesClient.h"

namespace services_test {

struct ClientCall {
    std::string what;  // "Initialize", "Activate", "SignIn silent", "SignIn interactive", "Progress", "Score"
    float sceneTime = 0.0f;
    std::string id = {};    // the achievement or leaderboard
    double progress = 0.0;  // of an achievement
    std::int64_t score = 0;

    friend bool operator==(const ClientCall&, const ClientCall&) = default;
};

class RecordingGameServices final : public game::GameServicesClient {
public:
    // The test's view of the calls, kept after the client has been handed over.
    explicit RecordingGameServices(std::vector<ClientCall>& calls) : calls_(calls) {}

    bool signedIn = false;

    void Initialize(const game::ClientConfiguration&) override { Record({"Initialize"}); }
    void Activate() override { Record({"Activate"}); }
    void SignIn(bool silent, Completion done) override {
        Record({silent ? "SignIn silent" : "SignIn interactive"});
        done(signedIn);
    }
    bool IsSignedIn() override { return signedIn; }
    void ReportProgress(const std::string& id, double progress, Completion done) override {
        Record({"Progress", 0.0f, id, progress});
        done(signedIn);
    }
    void ReportScore(std::int64_t score, const std::string& id, Completion done) override {
        Record({"Score", 0.0f, id, 0.0, score});
        done(signedIn);
    }

private:
    void Record(ClientCall call) {
        call.sceneTime = engine::Time::timeSinceLevelLoad();
        calls_.push_back(std::move(call));
    }
    std::vector<ClientCall>& calls_;
};

}  // namespace services_test
