#pragma once
// Number of heap allocations made by the process so far (operator new is replaced in
// AllocationCounter.cpp for programs that link it).

#include <cstdint>

namespace nitro::bench {
uint64_t allocations();
}
