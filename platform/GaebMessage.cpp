#include "platform/GaebMessage.h"

#include "platform/Resources.h"

namespace platform {

std::string GaebMessage(unsigned id, std::initializer_list<std::string_view> args)
{
    const char* text = FindString("platform", id);
    std::string pattern = text ? text : "GAEB: %1 %2";
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < args.size()) out += args.begin()[k];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace platform
