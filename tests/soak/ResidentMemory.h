#pragma once
// How much of this process's memory is resident now. Linux only: it reads /proc/self/statm.

#include <cstdint>

// Resident bytes, or -1 when the kernel does not say.
std::int64_t ResidentBytes();
