#pragma once
// The program's decimal character set for one test and given back after it.
#include "platform/Number.h"

namespace testhilfe {

struct Dezimal {
    explicit Dezimal(char zeichen = '.') : alt(platform::DecimalChar()) { platform::SetDecimalChar(zeichen); }
    ~Dezimal() { platform::SetDecimalChar(alt); }
    Dezimal(const Dezimal&) = delete;
    Dezimal& operator=(const Dezimal&) = delete;
    char alt;
};

} // namespace testhilfe
