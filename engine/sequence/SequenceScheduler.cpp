#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Scene time is a sum of frame times; a wait that should end exactly on a frame must not miss it by
// a rounding error.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void Seconds::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wakeTime = promise.scheduler->now() + static_cast<double>(seconds);
    promise.wakeFrame = promise.scheduler->frame() + 1;
}

void NextFrame::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wakeTime = promise.scheduler->now();
    promise.wakeFrame = promise.scheduler->frame() + 1;
}

SequenceScheduler::~SequenceScheduler() { Clear(); }

void SequenceScheduler::Start(Sequence sequence, Owner owner) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return;
    handle.promise().scheduler = this;
    // Kept before the first step so that a StopAll issued from inside that step finds it.
    entries_.push_back({handle, owner, false});
    handle.resume();
}

void SequenceScheduler::StopAll(Owner owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) entry.stopped = true;
    }
}

bool SequenceScheduler::IsDue(const Sequence::promise_type& promise) const {
    return frame_ >= promise.wakeFrame && now_ + kTimeTolerance >= promise.wakeTime;
}

void SequenceScheduler::ResumeDue() {
    // Index loop: sequences started during the pass are appended and wait for the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || entry.handle.done() || !IsDue(entry.handle.promise())) continue;
        Sequence::Handle handle = entry.handle;  // the entry may move if the step starts a sequence
        handle.resume();
    }
    SweepFinished();
}

void SequenceScheduler::SweepFinished() {
    std::erase_if(entries_, [](const Entry& entry) {
        bool finished = entry.stopped || entry.handle.done();
        if (finished) entry.handle.destroy();
        return finished;
    });
}

void SequenceScheduler::Clear() {
    for (Entry& entry : entries_) entry.handle.destroy();
    entries_.clear();
}

std::size_t SequenceScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) {
        return !entry.stopped && !entry.handle.done();
    }));
}

}  // namespace engine
