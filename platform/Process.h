#pragma once
// Starting other programs: always from an argument vector, never through a shell, so no
// text of a file name or setting is ever interpreted as a command.
#include <string>
#include <vector>

namespace platform {

// Starts args[0] (searched in PATH when it holds no '/') with the following arguments.
// wait = false: returns 0 once the program is started (it is reaped in the background).
// wait = true: returns its exit code when it has ended (128 + signal number when a signal
// ended it). -1 when it cannot be started (empty vector, program not found or not executable).
int StartProcess(const std::vector<std::string>& args, bool wait);

// Splits a command text into words at white space; no quoting, no shell syntax.
std::vector<std::string> SplitCommandLine(const std::string& text);

// Full path of the running program's file; empty when unknown.
std::string ModulePath();

} // namespace platform
