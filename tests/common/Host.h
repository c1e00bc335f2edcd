#pragma once
// A test that plays another host of the family sets the host code for its scope.
#include "model/objects/Global.h"

namespace testhilfe {

struct Host {
    explicit Host(int h) : alt(iCallingProgramm_g) { iCallingProgramm_g = h; }
    ~Host() { iCallingProgramm_g = alt; }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    int alt;
};

} // namespace testhilfe
