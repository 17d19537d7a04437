#pragma once
// The saved-game fixture with a recording client installed as the process's game services, under the
// identifiers "win", "loss" and "time", and no manager in charge.

#include <memory>
#include <ostream>
#include <vector>

#include "services/GPGSManager.h"
#include "services/GameServices.h"
#include "tests/core/SavedGameFixture.h"
#include "tests/services/RecordingGameServices.h"

namespace services_test {

inline void PrintTo(const ClientCall& call, std::ostream* out) {
    *out << call.what << " at " << call.sceneTime << " " << call.id << " " << call.progress << " "
         << call.score;
}

class GameServicesFixture : public testing_support::SavedGameFixture {
protected:
    GameServicesFixture() {
        auto recording = std::make_unique<RecordingGameServices>(calls);
        client = recording.get();
        game::GameServices::Install(std::move(recording), {"win", "loss", "time"});
        game::GPGSManager::main = nullptr;
        game::GameTimer::lastStretch = 0.0f;
    }
    void TearDown() override {
        SavedGameFixture::TearDown();
        game::GameServices::Reset();
    }

    // Every call the client got, in order.
    std::vector<ClientCall> calls;
    RecordingGameServices* client = nullptr;
};

}  // namespace services_test
