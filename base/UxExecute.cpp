#include "base/UxExecute.h"

#include "platform/Process.h"

#include <cstdlib>

UxExecute::UxExecute() = default;

UxExecute::UxExecute(const char* command) : command_(command) {}

UxExecute::UxExecute(const CString& command) : command_(command) {}

UxExecute::UxExecute(const char** const argv) : argv_(const_cast<const char**>(argv)) {}

int UxExecute::start(int mode)
{
    if (child_ != 0)
        return -1;
    std::vector<std::string> args;
    if (argv_) {
        // The words go to the program as they are; the command text only mirrors them.
        command_.Empty();
        for (const char** p = argv_; *p; ++p) {
            args.emplace_back(*p);
            command_ += *p;
            command_ += ' ';
        }
        argv_ = nullptr;
    } else {
        args = platform::SplitCommandLine(command_.str());
    }
    if (args.empty())
        return -1;
    switch (mode) {
    case NoWait:
        return platform::StartProcess(args, false) == 0 ? 0 : -1;
    case Wait: {
        int rc = platform::StartProcess(args, true);
        if (rc < 0)
            return -1;
        exitCode_ = rc;
        return 0;
    }
    case Replace:
        if (platform::StartProcess(args, false) != 0)
            return -1;
        std::exit(0);
    default:
        return -1;
    }
}
