/*
 * Answers requests from the local profile and imitates the sign-in with game time. Nothing runs in
 * the background: SignIn sets a due time and queues the completion, and CatchUp settles it on a
 * later call. Reports ask IsSignedIn first, so a report can itself finish a due sign-in and then
 * succeed.
 */
#include "services/LocalGameServices.h"

#include <chrono>
#include <utility>

#include "engine/scene/Time.h"

namespace game {
namespace {

constexpr double kCompleted = 100.0;

std::int64_t UnixTimeNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Tell(const GameServicesClient::Completion& done, bool success) {
    if (done) done(success);
}

}  // namespace

void LocalGameServices::Initialize(const ClientConfiguration&) {
    initialized_ = true;
}

void LocalGameServices::Activate() {
    // Activating before Initialize leaves the client inactive until Activate is called again.
    active_ = initialized_;
}

void LocalGameServices::SignIn(bool, Completion done) {
    CatchUp();
    if (!active_) return Tell(done, false);
    if (signedIn_) return Tell(done, true);
    // A second request joins the pending sign-in without postponing it: with a delay of 2,
    // requests at 10 and 11 both complete from 12 on.
    if (!signInDue_) signInDue_ = engine::Time::time() + signInDelay_;
    waiting_.push_back(std::move(done));
}

bool LocalGameServices::IsSignedIn() {
    CatchUp();
    return signedIn_;
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress, Completion done) {
    if (!IsSignedIn()) return Tell(done, false);
    if (progress >= kCompleted) profile_.Unlock(achievementId, UnixTimeNow());
    Tell(done, true);
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) {
    if (!IsSignedIn()) return Tell(done, false);
    profile_.AddScore(leaderboardId, score);
    Tell(done, true);
}

void LocalGameServices::CatchUp() {
    if (!signInDue_ || engine::Time::time() < *signInDue_) return;
    // State is settled and the queue emptied before a completion runs, so one that calls SignIn
    // again is told at once and leaves the list being walked alone.
    signInDue_.reset();
    signedIn_ = true;
    for (const Completion& done : std::exchange(waiting_, {})) Tell(done, true);
}

}  // namespace game
