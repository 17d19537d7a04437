#pragma once
// Application-wide requests that game code may make.

namespace engine {

class Application {
public:
    // Asks the running loop to stop after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuitRequest() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};

}  // namespace engine
