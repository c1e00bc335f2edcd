#pragma once
// Starting other programs. Programs are started from an argument vector, never through a
// shell: a command text is split into words at white space and nothing in it is interpreted.
#include "platform/CString.h"

#include <string>
#include <vector>

class UxExecute {
public:
    enum startmode {
        NoWait = 0,   // start and return at once
        Wait = 1,     // start and wait until the program has ended
        Replace = 2,  // start, then end the calling program with exit code 0
    };

    UxExecute();
    explicit UxExecute(const char* command);
    explicit UxExecute(const CString& command);
    // The caller keeps the null-terminated vector alive until start.
    explicit UxExecute(const char** const argv);
    UxExecute(const UxExecute&) = default;
    UxExecute& operator=(const UxExecute&) = default;
    ~UxExecute() = default;

    // 0 when the program was started (mode 0, 2) or has run (mode 1); -1 when it cannot be
    // started, the command is empty or the mode is unknown.
    int start(int mode);
    // Exit code of the last program run with mode 1; -1 before.
    int exitCode() const { return exitCode_; }

    int wait() { return -1; }
    int kill() { return -1; }
    int child() const { return child_; }
    int isParent() const { return parent_; }
    int isChild() const { return parent_ == 0 ? 1 : 0; }

private:
    int child_ = 0;
    CString command_;
    const char** argv_ = nullptr;
    int parent_ = 1;
    int exitCode_ = -1;
};
