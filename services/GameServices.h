#pragma once
// The game-services client and identifiers this process reports to. Unless one is installed (a platform's
// client, a test's double), the client is the local profile's, opened in the data folder at first use,
// and the identifiers are read from game-services.json in the content folder. A profile or a settings
// file that cannot be read is logged once and leaves the client missing or the identifiers empty.

#include <memory>

#include "services/GameServicesClient.h"
#include "services/GameServicesIds.h"
#include "services/LocalProfile.h"

namespace game {

class GameServices {
public:
    // The client, or nullptr when there is none (the local profile cannot be opened).
    static GameServicesClient* client();
    static const GameServicesIds& ids();
    // The local profile the default client keeps, for the menu's records; nullptr when it cannot be opened.
    static LocalProfile* localProfile();

    // Reports go to `client` with `ids` from now on.
    static void Install(std::unique_ptr<GameServicesClient> client, GameServicesIds ids);
    // Forgets what was opened or installed: the defaults are opened again at the next use.
    static void Reset();
};

}  // namespace game
