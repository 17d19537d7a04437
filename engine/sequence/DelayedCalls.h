#pragma once
// Calls made once after a delay in scene time, tagged with an owner so they can be cancelled.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class DelayedCalls {
public:
    using Owner = const void*;

    void SetClock(double sceneTime, std::uint64_t frame) {
        now_ = sceneTime;
        frame_ = frame;
    }

    // Calls `call` once, in the first later frame whose scene time has reached now + delay.
    void Add(Owner owner, float delaySeconds, std::function<void()> call);
    void CancelAll(Owner owner);
    bool IsPending(Owner owner) const;

    // Runs every due call in the order they were added; calls added meanwhile wait for the next pass.
    void RunDue();
    void Clear() { calls_.clear(); }

private:
    struct Call {
        Owner owner;
        double dueTime;
        std::uint64_t dueFrame;
        std::function<void()> call;
        bool cancelled;
    };
    std::vector<Call> calls_;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
