#pragma once
// Application-wide requests that game code may make.

#include <atomic>

namespace engine {

class Application {
public:
    // Asks the running loop to stop after the current frame. Safe to call from a signal handler.
    static void Quit() { quitRequested_.store(true, std::memory_order_relaxed); }
    static bool quitRequested() { return quitRequested_.load(std::memory_order_relaxed); }
    static void ClearQuitRequest() { quitRequested_.store(false, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free, "a quit request is made from signal handlers");
    static inline std::atomic<bool> quitRequested_ = false;
};

}  // namespace engine
