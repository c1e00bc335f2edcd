#pragma once
// Version numbers of program files, as one decimal number:
// major + minor/10 + third/100 + fourth/1000 (3.7.6.1 is 3.761).
#include "base/UxFilename.h"

struct UxVersionNumber {
    int part[4] = {0, 0, 0, 0}; // major, minor, third, fourth

    // The decimal form. A part of 10 or more is counted as 9 there so that it never runs
    // into the part before it; compare versions with the parts.
    double Decimal() const;
    friend auto operator<=>(const UxVersionNumber&, const UxVersionNumber&) = default;
};

// The version of a file: ours (the program and its libraries) carry the build's version;
// for any other file no version is known and the result is false.
bool GetVersionParts(UxFilename& file, UxVersionNumber& version);

// The decimal version of a file; 0 when no version is known.
double GetVersionInfo(UxFilename& file);
