#pragma once
// One run of the game in this process. What the engine keeps process-wide (the clocks, the random
// source, the input model, the screen size, the quit request, the debug log, the save store and the
// content folder) is set here and nowhere else: opening a session sets all of it from its settings,
// closing it puts all of it back, so runs that follow each other in one process (tests, commands) never
// see each other's state.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Result.h"

namespace engine {

struct SessionSettings {
    std::uint64_t seed = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    // The save store: ":memory:" (the default) for a throw-away one, a file path, or nullopt for the
    // saved game ($NIGHTWAKE_STORE, else save.db in the data folder).
    std::optional<std::string> store = std::string(":memory:");
    // The content folder; empty for the default ($NIGHTWAKE_CONTENT, else content/).
    std::filesystem::path contentRoot;
    // Also appends the debug log to nightwake.log in the data folder.
    bool logFile = false;
    // Keeps the debug log off standard error (runs whose dumps report the lines themselves).
    bool quietLog = false;
    // SIGTERM, SIGINT and SIGHUP ask the game to quit, so it ends the way closing the window does.
    bool stopOnSignals = false;
};

class Session {
public:
    // The session, or the problem saying why the store or the data folder cannot be opened.
    static Result<std::unique_ptr<Session>> Open(const SessionSettings& settings);

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Checkpoints the store, then puts every process-wide setting back to its start (the lines of the
    // debug log stay readable until the next session opens).
    ~Session();

    const SessionSettings& settings() const { return settings_; }

private:
    // What the run logged stays readable after it (a caller reports it); the next session clears it.
    enum class KeepLogLines { No, Yes };

    explicit Session(SessionSettings settings);
    static void ResetProcessState(KeepLogLines keep);

    SessionSettings settings_;
};

}  // namespace engine
