#pragma once
// Room for one of the many small objects a model keeps by the hundred thousand (the kept
// events of its balances), packed by size without the general heap's header. The size
// given back must be the size asked for.
#include <cstddef>

namespace platform {

void* HoleKlein(std::size_t n);
void GibKlein(void* p, std::size_t n) noexcept;

} // namespace platform
