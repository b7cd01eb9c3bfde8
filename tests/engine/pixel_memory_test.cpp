#include "engine/draw/pixel_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <deque>
#include <memory>
#include <random>

#include "engine/draw/bitmap.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kWidth = 1334, kHeight = 750;

/// The game keeps whatever the heap is given, so that its memory is warm when a screen opens.
class KeptHeap {
 public:
  KeptHeap() {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  }
  ~KeptHeap() {
    mallopt(M_MMAP_MAX, kDefaultMappings);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrim);
  }

 private:
  static constexpr int kDefaultMappings = 65536, kDefaultTrim = 128 << 10;
};

}  // namespace

// Screens come and go with backdrops and other pictures of many sizes, a few of which are kept, and meanwhile other
// things are made that stay.
TEST(PixelMemory, PicturesThatComeAndGoLeaveTheHeapAsItWas) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer has a heap of its own";
  const KeptHeap kept;
  constexpr int kScreens = 60, kWarming = 10, kPicturesAScreen = 4;
  constexpr size_t kBackdropsKept = 3, kPicturesKept = 12, kStayingBytes = 16 << 10;
  std::mt19937 random(1);
  std::deque<Bitmap> backdrops, pictures;
  std::vector<std::unique_ptr<char[]>> staying;
  size_t heapBefore = 0;
  for (int screen = 0; screen < kScreens; ++screen) {
    if (screen == kWarming) heapBefore = mallinfo2().arena;
    backdrops.emplace_back(kWidth, kHeight - 50 + random() % 200);
    for (int i = 0; i < kPicturesAScreen; ++i) pictures.emplace_back(256, 256 + random() % 768);
    staying.push_back(std::make_unique_for_overwrite<char[]>(kStayingBytes));
    if (backdrops.size() > kBackdropsKept) backdrops.pop_front();
    while (pictures.size() > kPicturesKept) pictures.pop_front();
  }
  const size_t stayingBytes = (kScreens - kWarming) * kStayingBytes;
  EXPECT_LE(mallinfo2().arena - heapBefore, stayingBytes + (1 << 20));
}

TEST(PixelMemory, MappingsLetGoAreUsedAgainUpToTheirBound) {
  if (kSanitized) GTEST_SKIP() << "under the sanitizer, pictures stay in its heap";
  const size_t mappedBefore = PixelMemory::MappedBytes();
  constexpr size_t kBlock = 3 << 20;
  std::vector<Bitmap> many;
  for (size_t bytes = 0; bytes < 2 * PixelMemory::kMostMappedBytes; bytes += kBlock) {
    many.emplace_back(kBlock / sizeof(Pixel), 1, 0xff000000 + many.size());
  }
  for (size_t i = 0; i < many.size(); ++i) ASSERT_EQ(many[i].pixels.back(), 0xff000000 + i);
  many.clear();
  const size_t mappedAfter = PixelMemory::MappedBytes();
  EXPECT_LE(mappedAfter, std::max(mappedBefore, PixelMemory::kMostMappedBytes));
  EXPECT_GT(PixelMemory::SpareBytes(), 0u);

  // A larger picture grows a spare mapping, and its pixels are its own.
  const Bitmap again(kWidth, kHeight, 0xff102030);
  EXPECT_LE(PixelMemory::MappedBytes(), mappedAfter + again.pixels.size() * sizeof(Pixel) - kBlock + 4096);
  EXPECT_TRUE(std::ranges::all_of(again.pixels, [](Pixel pixel) { return pixel == 0xff102030; }));
}
