/*
 * Keeps one process-wide set of profile, client and identifiers, each created on first request and
 * held until replaced or reset. The default client is built on the local profile, while the
 * identifiers load independently. Pointers and references handed out stay owned here, so callers
 * must not keep them across Install or Reset.
 */
#include "services/GameServices.h"

#include <optional>
#include <utility>

#include "engine/platform/DataFolder.h"
#include "engine/registry/ContentPath.h"
#include "engine/scene/DebugLog.h"
#include "services/LocalGameServices.h"

namespace game {
namespace {

// Shorter than the 3 s the manager waits before an interactive sign-in, so a silent one is enough.
constexpr float kLocalSignInDelay = 1.0f;

// Members are destroyed in reverse order, so the client goes before the profile it refers to.
struct Opened {
    std::unique_ptr<LocalProfile> profile;
    std::unique_ptr<GameServicesClient> client;
    std::optional<GameServicesIds> ids;
    bool profileTried = false;
};

Opened& opened() {
    static Opened state;
    return state;
}

}  // namespace

LocalProfile* GameServices::localProfile() {
    Opened& state = opened();
    // The flag is set before opening, so after a failure later calls return null without another
    // attempt or log entry.
    if (!state.profileTried) {
        state.profileTried = true;
        engine::Result<std::filesystem::path> folder = engine::DataFolder();
        if (!folder) {
            engine::DebugLog(folder.problem());
            return nullptr;
        }
        engine::Result<std::unique_ptr<LocalProfile>> profile =
            LocalProfile::Open(*folder / LocalProfile::kFileName);
        if (!profile) {
            engine::DebugLog(profile.problem());
            return nullptr;
        }
        state.profile = std::move(*profile);
    }
    return state.profile.get();
}

GameServicesClient* GameServices::client() {
    Opened& state = opened();
    if (!state.client) {
        if (LocalProfile* profile = localProfile()) {
            state.client = std::make_unique<LocalGameServices>(*profile, kLocalSignInDelay);
        }
    }
    return state.client.get();
}

const GameServicesIds& GameServices::ids() {
    Opened& state = opened();
    if (!state.ids) {
        engine::Result<GameServicesIds> read =
            GameServicesIds::Read(engine::ContentRoot() / GameServicesIds::kFileName);
        if (!read) engine::DebugLog(read.problem());
        // A failed read still fills the optional, with empty identifiers, so the file is not read
        // again until Reset.
        state.ids = read ? std::move(*read) : GameServicesIds{};
    }
    return *state.ids;
}

// The profile is left alone, so localProfile() still works beside an installed client. Installing
// null makes the next client() call fall back to the local one.
void GameServices::Install(std::unique_ptr<GameServicesClient> client, GameServicesIds ids) {
    Opened& state = opened();
    state.client = std::move(client);
    state.ids = std::move(ids);
}

void GameServices::Reset() {
    Opened& state = opened();
    state.client.reset();  // the local client refers to the profile: it goes first
    state.profile.reset();
    state.ids.reset();
    state.profileTried = false;
}

}  // namespace game
