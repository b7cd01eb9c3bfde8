#pragma once

#include <cstddef>

/// Where the pixels of pictures live. Small pictures come from the heap. A large one, such as a screen's backdrop or a
/// decoded photo, has a mapping of its own: the heap keeps what is freed, and a large block freed there leaves a hole
/// that smaller blocks soon split, so that the next large picture finds no room and the heap grows a little with each
/// screen that opens. Mappings that are let go are kept, up to a bound, for the next large picture, as memory that is
/// new to the process is slow at its first touch; one is resized to the next picture, so that only the pages it gains
/// are new. Under the address sanitizer they all stay in the heap, where it guards them. Usable from any thread.
namespace PixelMemory {

/// Blocks of at least this size have mappings of their own.
inline constexpr size_t kLargeBytes = size_t{256} << 10;
/// Mappings that are let go are kept while all of them, in use or not, take no more than this, about what the busiest
/// screens hold: then what is resident does not creep with what happens to be shown when it is read.
inline constexpr size_t kMostMappedBytes = size_t{32} << 20;

/// Throws `std::bad_alloc` when there is no memory.
void* Take(size_t bytes);
/// `bytes` is what was taken.
void Give(void* block, size_t bytes) noexcept;

/// Of large blocks, the bytes mapped now: in use, and kept to be used again.
size_t MappedBytes();
size_t SpareBytes();

}  // namespace PixelMemory

/// Lets a container of pixels take its memory from `PixelMemory`.
template <class T>
struct PixelAllocator {
  using value_type = T;

  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) {}  // NOLINT(google-explicit-constructor): allocators convert freely.

  T* allocate(size_t count) { return static_cast<T*>(PixelMemory::Take(count * sizeof(T))); }
  void deallocate(T* block, size_t count) noexcept { PixelMemory::Give(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
};
