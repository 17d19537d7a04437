#pragma once
// The debug log: each line goes to standard error, to the log file once one is set, and to the list of
// lines that state dumps report.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

void DebugLog(std::string_view line);
// A line that differs from run to run (a measured time): to standard error and the log file only, never
// to the list of lines, so that the dumps of a run stay the same bytes in every process.
void DebugLogTiming(std::string_view line);

// Lines written since the last ClearDebugLogLines(), oldest first.
const std::vector<std::string>& DebugLogLines();
void ClearDebugLogLines();

// Appends every later line to `path`; returns false (and logs why) when the file cannot be opened.
bool SetDebugLogFile(const std::string& path);
// Stops appending to the log file.
void CloseDebugLogFile();
// Keeps lines off standard error (tests and headless dumps that read the lines themselves).
void SetDebugLogEcho(bool echoToStderr);

}  // namespace engine
