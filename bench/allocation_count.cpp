// Global operator new and delete that count allocations and bytes in use,
// so benchmarks can report memory and allocations per item. Single-threaded
// benchmarks only: the counts are plain integers.
#include "allocation_count.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
std::size_t allocationCount = 0;
std::size_t inUse = 0;
std::size_t peak = 0;

void* allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  ++allocationCount;
  inUse += malloc_usable_size(p);
  if (inUse > peak) peak = inUse;
  return p;
}

void release(void* p) {
  if (p == nullptr) return;
  inUse -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

namespace allocation_count {
std::size_t allocations() { return allocationCount; }
std::size_t bytesInUse() { return inUse; }
std::size_t peakBytes() { return peak; }
void resetPeak() { peak = inUse; }
}  // namespace allocation_count

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
