#include "engine/assets/zip_archive.h"
#include "engine/base/element.h"
#include "support/engine_test.h"

namespace {

// A texture keeps the bytes it was read from, so a file read in pieces must not leave room to spare behind it.
TEST(Archives, AFileComesBackWholeInNoMoreMemoryThanItTakes) {
  std::string picture(300'000, '\0');
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7919 % 251);
  const ZipArchive archive(ZipArchive::Write({{"stored", picture, false}, {"packed", picture, true}}), "test pack");
  for (const char* file : {"stored", "packed"}) {
    const std::string bytes = archive.Read(file);
    EXPECT_TRUE(bytes == picture) << file;
    EXPECT_LT(bytes.capacity(), picture.size() + 64) << file;
  }
  EXPECT_THROW(archive.Read("missing"), ContentError);
}

}  // namespace
