#include "engine/base/heap.h"

#include <malloc.h>
#include <unistd.h>

#include <limits>
#include <memory>

namespace {

// Large pictures have mappings of their own (see `PixelMemory`); the heap holds the rest, up to some 40 MiB in the
// busiest rooms.
constexpr size_t kWorkingSize = 40 << 20;
// About a millisecond of first touches in a virtual machine.
constexpr size_t kStep = 1 << 20;

size_t stepsLeft = 0;

}  // namespace

void Heap::KeepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  stepsLeft = kWorkingSize / kStep;
}

void Heap::GrowAhead() {
  if (stepsLeft == 0) return;
  --stepsLeft;
  const struct mallinfo2 heap = mallinfo2();
  if (heap.arena >= kWorkingSize) return;

  // Only a block larger than the free end of the heap makes it grow.
  const size_t size = heap.keepcost + kStep, pageSize = sysconf(_SC_PAGESIZE);
  const auto block = std::make_unique_for_overwrite<char[]>(size);
  volatile char* bytes = block.get();
  for (size_t at = 0; at < size; at += pageSize) bytes[at] = 0;
}
