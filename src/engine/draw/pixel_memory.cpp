#include "engine/draw/pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The address sanitizer guards the edges of heap blocks only, and loops over pixels are where a block would be overrun.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnMappings = false;
#else
constexpr bool kOwnMappings = true;
#endif

struct Mapping {
  void* start = nullptr;
  size_t bytes = 0;
};

class Mappings {
 public:
  static Mappings& Get() {
    // Never destroyed: pictures in static objects may be let go after it would have been.
    static auto* const mappings = new Mappings;
    return *mappings;
  }

  void* Take(size_t bytes) {
    const size_t size = PageRounded(bytes);
    const std::scoped_lock lock(m_Mutex);
    void* start = m_Spare.empty() ? Fresh(size) : Resized(TakeNearest(size), size);
    m_MappedBytes += size;
    return start;
  }

  void Give(void* start, size_t bytes) {
    const size_t size = PageRounded(bytes);
    const std::scoped_lock lock(m_Mutex);
    try {
      if (m_MappedBytes <= PixelMemory::kMostMappedBytes) {
        m_Spare.push_back({start, size});
        m_SpareBytes += size;
        return;
      }
    } catch (const std::bad_alloc&) {
    }
    munmap(start, size);
    m_MappedBytes -= size;
  }

  size_t MappedBytes() {
    const std::scoped_lock lock(m_Mutex);
    return m_MappedBytes;
  }

  size_t SpareBytes() {
    const std::scoped_lock lock(m_Mutex);
    return m_SpareBytes;
  }

 private:
  static size_t PageRounded(size_t bytes) {
    static const size_t page = sysconf(_SC_PAGESIZE);
    return (bytes + page - 1) / page * page;
  }

  /// Its pages are all there at once: a picture is written whole as soon as it is made, and taking the pages one fault
  /// at a time as it is written costs a large one a millisecond or more. The one buffer that large textures are decoded
  /// into may be larger than the picture in it, but it is kept for good.
  static void* Fresh(size_t size) {
    void* start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    return start;
  }

  /// The spare mapping nearest in size, which needs the fewest pages touched anew or let go.
  Mapping TakeNearest(size_t size) {
    const auto distance = [&](const Mapping& mapping) {
      return mapping.bytes > size ? mapping.bytes - size : size - mapping.bytes;
    };
    const auto nearest = std::ranges::min_element(m_Spare, {}, distance);
    const Mapping taken = *nearest;
    m_Spare.erase(nearest);
    m_SpareBytes -= taken.bytes;
    m_MappedBytes -= taken.bytes;
    return taken;
  }

  /// Keeps the pages that the mapping has, so that only those it gains are new.
  static void* Resized(const Mapping& mapping, size_t size) {
    if (mapping.bytes == size) return mapping.start;
    void* start = mremap(mapping.start, mapping.bytes, size, MREMAP_MAYMOVE);
    if (start != MAP_FAILED) return start;
    munmap(mapping.start, mapping.bytes);
    return Fresh(size);
  }

  std::mutex m_Mutex;
  std::vector<Mapping> m_Spare;
  size_t m_SpareBytes = 0;
  /// In use and spare.
  size_t m_MappedBytes = 0;
};

}  // namespace

void* PixelMemory::Take(size_t bytes) {
  if (!kOwnMappings || bytes < kLargeBytes) return ::operator new(bytes);
  return Mappings::Get().Take(bytes);
}

void PixelMemory::Give(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kOwnMappings || bytes < kLargeBytes) return ::operator delete(block);
  Mappings::Get().Give(block, bytes);
}

size_t PixelMemory::MappedBytes() { return Mappings::Get().MappedBytes(); }

size_t PixelMemory::SpareBytes() { return Mappings::Get().SpareBytes(); }
