#pragma once
// Starting other programs: always from an argument vector, never through a shell, so no
// text of a file name or setting is ever interpreted as a command.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Starts args[0] (searched in PATH when it holds no '/') with the following arguments.
// wait = false: returns 0 once the program is started (it is reaped in the background).
// wait = true: returns its exit code when it has ended (128 + signal number when a signal
// ended it). -1 when it cannot be started (empty vector, program not found or not executable).
int StartProcess(const std::vector<std::string>& args, bool wait);

// What a program run with limits left: its exit code (128 + signal number when a signal ended
// it, -1 when it could not be started), whether it was stopped for its time or its output,
// and what it wrote.
struct LimitedRun {
    int status = -1;
    bool timedOut = false;
    bool outputTooLong = false;
    std::string out;
    std::string err; // the first 4 KiB
};

// Runs args[0] (a path; not searched in PATH) and waits for it, at most `seconds` of wall
// and processor time and with at most `megabytes` of memory; a program that writes more than
// `maxOutput` bytes is stopped. It gets no input and none of this process's other files.
LimitedRun RunLimited(const std::vector<std::string>& args, int seconds, int megabytes, std::size_t maxOutput);

// Splits a command text into words at white space; no quoting, no shell syntax.
std::vector<std::string> SplitCommandLine(const std::string& text);

// Full path of the running program's file; empty when unknown.
std::string ModulePath();

} // namespace platform
