/*
 * Opens and closes a run by moving process-wide state between known values. The constructor resets
 * everything and then applies the settings, Open adds the log file and the store, and the
 * destructor checkpoints and resets again. The reset closes the log file and installs a memory
 * store, so both have to be opened after construction.
 */
#include "engine/app/Session.h"

#include <cassert>
#include <csignal>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/registry/ContentPath.h"
#include "engine/render/Screen.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/OpenStore.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
bool sessionOpen = false;

// Only stores a lock-free atomic, which a signal handler may do; the frame loop acts on it before
// its next frame.
void QuitOnSignal(int) { Application::Quit(); }

}  // namespace

Result<std::unique_ptr<Session>> Session::Open(const SessionSettings& settings) {
    // From here on, a failed return destroys the session, and its destructor puts the process-wide
    // state back.
    std::unique_ptr<Session> session(new Session(settings));
    if (settings.logFile) {
        const Result<std::filesystem::path> folder = DataFolder();
        if (!folder) return Problem{folder.problem()};
        // A log file that cannot be opened is reported in the log and is no reason to stop.
        SetDebugLogFile((*folder / "nightwake.log").string());
    }
    // A game whose saved game cannot be opened is still played; `nightwake save` refuses instead.
    Result<std::unique_ptr<KeyValueStore>> store =
        OpenStore(settings.store, UnopenableOwnStore::PlayWithoutSaving);
    if (!store) return Problem{store.problem()};
    Store::Use(std::move(*store));
    return session;
}

Session::Session(SessionSettings settings) : settings_(std::move(settings)) {
    // Sessions share the same process-wide state, so a second one would overwrite the settings of
    // the first.
    assert(!sessionOpen && "one session at a time");
    sessionOpen = true;
    ResetProcessState(KeepLogLines::No);
    Random::InitState(settings_.seed);
    Screen::SetSize(settings_.screenWidth, settings_.screenHeight);
    SetContentRoot(settings_.contentRoot);
    SetDebugLogEcho(!settings_.quietLog);
    if (settings_.stopOnSignals) {
        for (int signal : kStopSignals) std::signal(signal, QuitOnSignal);
    }
}

Session::~Session() {
    // Has to precede the reset, which replaces the store with a fresh one in memory.
    Store::Checkpoint();
    if (settings_.stopOnSignals) {
        for (int signal : kStopSignals) std::signal(signal, SIG_DFL);
    }
    ResetProcessState(KeepLogLines::Yes);
    sessionOpen = false;
}

void Session::ResetProcessState(KeepLogLines keep) {
    Time::ResetAll();
    Random::InitState(0);
    Input::Reset();
    Screen::SetSize(1280, 720);
    Application::ClearQuitRequest();
    if (keep == KeepLogLines::No) ClearDebugLogLines();
    CloseDebugLogFile();
    SetDebugLogEcho(true);
    Store::Use(std::make_unique<MemoryStore>());
    SaveStatus::Reset();
    SetContentRoot({});
}

}  // namespace engine
