#pragma once
// What the game asks of the platform's game-services client: six operations, used in this order by
// GPGSManager. Every request takes a completion handler told whether it worked.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// The client's configuration: the default one asks for no optional feature, permission or scope.
struct ClientConfiguration {};

class GameServicesClient {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~GameServicesClient() = default;

    virtual void Initialize(const ClientConfiguration& configuration) = 0;
    // Makes this client the one that answers whether the local user is signed in.
    virtual void Activate() = 0;
    // `silent`: without any user interface; otherwise the client may show its interactive sign-in.
    virtual void SignIn(bool silent, Completion done) = 0;
    virtual bool IsSignedIn() = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, Completion done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) = 0;
};

}  // namespace game
