#pragma once
// Owns running sequences, each tagged with an owner so that all sequences of one owner can be stopped.

#include <cstdint>
#include <vector>

#include "engine/sequence/Sequence.h"

namespace engine {

class SequenceScheduler {
public:
    using Owner = const void*;

    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // The clock that waits are measured against; set by the frame loop before anything runs.
    void SetClock(double sceneTime, std::uint64_t frame) {
        now_ = sceneTime;
        frame_ = frame;
    }
    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }

    // Runs the sequence's first step at once, then keeps it. A sequence started while the scheduler is
    // resuming is resumed only from the next pass.
    void Start(Sequence sequence, Owner owner);

    // Stops every sequence of `owner`. A sequence that is running right now goes on to its next wait and
    // is never resumed after it.
    void StopAll(Owner owner);

    // Resumes every sequence whose wait is over, in the order they were started.
    void ResumeDue();

    // Destroys every sequence; used when the scene unloads.
    void Clear();

    std::size_t runningCount() const;

private:
    struct Entry {
        Sequence::Handle handle;
        Owner owner;
        bool stopped;
    };
    bool IsDue(const Sequence::promise_type& promise) const;
    void SweepFinished();

    std::vector<Entry> entries_;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
