/*
 * Keeps one log state for the process and writes each line to standard error while echo is on and
 * to the log file while one is open. DebugLog also stores the line for DebugLogLines;
 * DebugLogTiming does not.
 */
#include "engine/scene/DebugLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    std::FILE* file = nullptr;
    bool echo = true;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(std::string_view line) {
    LogState& state = State();
    if (state.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (state.file) {
        std::fprintf(state.file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed after each line, so the file holds the latest ones even if the process dies.
        std::fflush(state.file);
    }
}

}  // namespace

void DebugLog(std::string_view line) {
    State().lines.emplace_back(line);
    Write(line);
}

void DebugLogTiming(std::string_view line) { Write(line); }

const std::vector<std::string>& DebugLogLines() { return State().lines; }

void ClearDebugLogLines() { State().lines.clear(); }

bool SetDebugLogFile(const std::string& path) {
    CloseDebugLogFile();
    LogState& state = State();
    state.file = std::fopen(path.c_str(), "a");
    if (!state.file) {
        // The file is null here, so this line reaches only the list and, with echo on, standard
        // error.
        DebugLog("cannot open log file " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void CloseDebugLogFile() {
    LogState& state = State();
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
}

void SetDebugLogEcho(bool echoToStderr) { State().echo = echoToStderr; }

}  // namespace engine
