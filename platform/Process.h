#pragma once
// Starting other programs: always from an argument vector, never through a shell, so no
// text of a file name or setting is ever interpreted as a command.
#include <chrono>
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
    std::string err; // the last 64 KiB
};

// Runs args[0] (a path; not searched in PATH) and waits for it, at most `seconds` of wall
// and processor time and with at most `megabytes` of memory; a program that writes more than
// `maxOutput` bytes is stopped. It gets no input and none of this process's other files.
LimitedRun RunLimited(const std::vector<std::string>& args, int seconds, int megabytes, std::size_t maxOutput);

// A program run with the limits of RunLimited whose output is taken as it comes, so that the
// caller holds no more of it than it reads at a time.
class LimitedProcess {
public:
    LimitedProcess(const std::vector<std::string>& args, int seconds, int megabytes);
    ~LimitedProcess(); // a program still running is killed
    LimitedProcess(const LimitedProcess&) = delete;
    LimitedProcess& operator=(const LimitedProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Appends the program's output to `into` until `need` bytes more are there; false when
    // its output ended or its time ran out before (what came is appended all the same).
    bool Read(std::string& into, std::size_t need);
    // Its end: waited for until the deadline, or at once (killed) when `stop`. The output
    // is what Read left unread, which the program may still write.
    LimitedRun Finish(bool stop);

private:
    bool Poll(std::string* into);
    void Close();

    int pid_ = -1;
    int out_ = -1, err_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    LimitedRun run_;
};

// Splits a command text into words at white space; no quoting, no shell syntax.
std::vector<std::string> SplitCommandLine(const std::string& text);

// Full path of the running program's file; empty when unknown.
std::string ModulePath();

} // namespace platform
