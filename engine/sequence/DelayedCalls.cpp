/*
 * Cancelling a call only flags it, and RunDue erases flagged entries after its loop, so indices
 * stay valid while callbacks add or cancel.
 */
#include "engine/sequence/DelayedCalls.h"

#include <algorithm>

namespace engine {
namespace {

// Absorbs rounding in summed frame times: a call due at 0.5 runs at 0.4999995.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void DelayedCalls::Add(Owner owner, float delaySeconds, std::function<void()> call) {
    // Even a zero delay waits a frame: added in frame 10, it runs in frame 11 at the earliest.
    calls_.push_back({owner, now_ + static_cast<double>(delaySeconds), frame_ + 1, std::move(call), false});
}

void DelayedCalls::CancelAll(Owner owner) {
    for (Call& call : calls_) {
        if (call.owner == owner) call.cancelled = true;
    }
}

bool DelayedCalls::IsPending(Owner owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [owner](const Call& call) { return call.owner == owner && !call.cancelled; });
}

void DelayedCalls::RunDue() {
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || frame_ < calls_[i].dueFrame || now_ + kTimeTolerance < calls_[i].dueTime)
            continue;
        calls_[i].cancelled = true;  // marked first: the call may add or cancel others
        // Moved out because an Add inside the call may reallocate calls_.
        std::function<void()> call = std::move(calls_[i].call);
        call();
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

}  // namespace engine
