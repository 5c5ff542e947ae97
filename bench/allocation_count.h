// Counts of the heap in use by this process, kept by the replacement of the
// global operator new and delete in allocation_count.cpp.
#pragma once
#include <cstddef>

namespace allocation_count {
// Allocations made so far.
std::size_t allocations();
// Bytes in use now, and the most in use since the last resetPeak().
std::size_t bytesInUse();
std::size_t peakBytes();
void resetPeak();
}  // namespace allocation_count
