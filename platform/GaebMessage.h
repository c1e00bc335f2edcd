#pragma once
// Messages of the GAEB reader and writer: the text of a platform string with %1..%9 filled.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

std::string GaebMessage(unsigned id, std::initializer_list<std::string_view> args = {});

} // namespace platform
