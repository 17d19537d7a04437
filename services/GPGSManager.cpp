/*
 * Signs the player in and sends results through whatever client GameServices returns, looking it
 * up again after each wait because it may be missing or replaced by then. A report made while
 * signed in goes out at once; otherwise it becomes a sequence that requests a sign-in, waits and
 * sends without checking the sign-in state again. Win and loss share one path for achievements,
 * while the play time follows its own because it sends a score.
 */
#include "services/GPGSManager.h"

#include <utility>

#include "core/GameTimer.h"
#include "core/MainMenu.h"
#include "engine/registry/TypeRegistry.h"
#include "services/GameServices.h"

namespace game {
namespace {

constexpr float kSignInWait = 3.0f;
constexpr double kCompleted = 100.0;
constexpr std::int64_t kMillisecondsPerSecond = 1000;

void IgnoreOutcome(bool) {}

}  // namespace

void GPGSManager::Awake() {
    if (main) return;  // a live instance is in charge; this one stays inert
    main = this;
    StartSequence(Authenticate());
}

// The handler holds a Ref instead of a bare this, so a sign-in that completes after this component
// is destroyed finds null and does nothing.
std::function<void(bool)> GPGSManager::SignInHandler() {
    return [self = engine::Ref<GPGSManager>(this)](bool success) {
        if (GPGSManager* manager = self.get()) manager->SignInCallback(success);
    };
}

void GPGSManager::SignInCallback(bool) {}

engine::Sequence GPGSManager::Authenticate() {
    if (GameServicesClient* client = GameServices::client()) {
        client->Initialize(ClientConfiguration{});
        client->Activate();
        client->SignIn(true, SignInHandler());
    }
    co_await engine::Seconds(kSignInWait);
    if (GameServicesClient* client = GameServices::client(); client && !client->IsSignedIn()) {
        client->SignIn(false, SignInHandler());
    }
}

// The retry is passed as a member function so that its sequence is created only on the signed-out
// path; with no client, nothing is started.
void GPGSManager::ReportCompleted(const std::string& id, engine::Sequence (GPGSManager::*retry)()) {
    GameServicesClient* client = GameServices::client();
    if (!client) return;
    if (client->IsSignedIn()) {
        client->ReportProgress(id, kCompleted, &IgnoreOutcome);
    } else {
        StartSequence((this->*retry)());
    }
}

// The id is taken by value because the sequence is suspended during the wait and must own the text
// it uses afterwards.
engine::Sequence GPGSManager::AchievementRetry(std::string id) {
    if (GameServicesClient* client = GameServices::client()) client->SignIn(true, SignInHandler());
    co_await engine::Seconds(kSignInWait);
    if (GameServicesClient* client = GameServices::client())
        client->ReportProgress(id, kCompleted, &IgnoreOutcome);
}

void GPGSManager::ReportWin() {
    ReportCompleted(GameServices::ids().WinAchievementFor(MainMenu::practice), &GPGSManager::WinRetry);
}

// Not a coroutine itself: it picks the id immediately and returns the other sequence, so switching
// practice mode during the wait does not change which achievement is reported.
engine::Sequence GPGSManager::WinRetry() {
    return AchievementRetry(GameServices::ids().WinAchievementFor(MainMenu::practice));
}

void GPGSManager::ReportLoss() {
    ReportCompleted(GameServices::ids().lossAchievement, &GPGSManager::LossRetry);
}

engine::Sequence GPGSManager::LossRetry() {
    return AchievementRetry(GameServices::ids().lossAchievement);
}

std::int64_t GPGSManager::PlayTimeScore(float seconds) {
    // The cast applies before the multiplication, so fractions are lost first: 125.9 becomes 125,
    // then 125000, not 125900.
    return static_cast<std::int64_t>(seconds) * kMillisecondsPerSecond;
}

void GPGSManager::ReportTime() {
    GameServicesClient* client = GameServices::client();
    if (!client) return;
    if (client->IsSignedIn()) {
        client->ReportScore(PlayTimeScore(GameTimer::PlayedTime()), GameServices::ids().PlayTimeLeaderboardFor(MainMenu::practice),
                            &IgnoreOutcome);
    } else {
        StartSequence(TimeRetry());
    }
}

engine::Sequence GPGSManager::TimeRetry() {
    if (GameServicesClient* client = GameServices::client()) client->SignIn(true, SignInHandler());
    co_await engine::Seconds(kSignInWait);
    // The score is taken now, after the wait.
    if (GameServicesClient* client = GameServices::client()) {
        // The practice flag is also read after the wait, so the leaderboard follows the mode at
        // sending time, unlike the achievement retries.
        client->ReportScore(PlayTimeScore(GameTimer::PlayedTime()), GameServices::ids().PlayTimeLeaderboardFor(MainMenu::practice),
                            &IgnoreOutcome);
    }
}

void RegisterGPGSManager(engine::TypeRegistry& registry) {
    registry.Add<GPGSManager>("GPGSManager")
        .Operation("ReportWin", &GPGSManager::ReportWin)
        .Operation("ReportLoss", &GPGSManager::ReportLoss)
        .Operation("ReportTime", &GPGSManager::ReportTime)
        .Operation("SignInCallback", &GPGSManager::SignInCallback);
}

}  // namespace game
