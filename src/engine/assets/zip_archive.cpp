#include "engine/assets/zip_archive.h"

#include <zip.h>

#include <array>
#include <mutex>

#include <algorithm>
#include "engine/base/element.h"

namespace {

/// No asset comes near this; a forged archive must not fill the memory.
constexpr size_t kLargestFile = 256 << 20;
// Of the size that the index claims, at most this much is reserved before reading.
constexpr size_t kMostReserved = 32 << 20;
constexpr zip_uint16_t kFirstOfJanuary1980 = (1 << 5) | 1;
constexpr zip_uint32_t kFastCompression = 1;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

Source MemorySource(std::string_view bytes) {
  return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

zip_t* Open(const Source& source, int flags, const std::string& name) {
  // Two threads that open their first archives together can each see libzip half set up, and get a read-only one.
  static std::mutex opening;
  const std::lock_guard hold(opening);
  zip_error_t error;
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(source.get(), flags, &error);
  const std::string problem = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (!archive) throw ContentError(name, "not a resource pack: " + problem);
  zip_source_keep(source.get());  // The archive has taken over a reference.
  return archive;
}

bool Add(zip_t* archive, const ZipArchive::File& file) {
  Source source = MemorySource(file.bytes);
  const zip_int64_t index = zip_file_add(archive, file.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
  if (index < 0) return false;
  std::ignore = source.release();  // The archive owns it now.
  const zip_int32_t method = file.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
  return zip_set_file_compression(archive, index, method, file.compress ? kFastCompression : 0) == 0 &&
         zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0) == 0;
}

/// Reads until `read` gives nothing more; false when it fails.
template <class Stream>
bool ReadAll(Stream* stream, zip_int64_t (*read)(Stream*, void*, zip_uint64_t), std::string& bytes) {
  std::array<char, 1 << 16> chunk;
  while (bytes.size() <= kLargestFile) {
    const zip_int64_t count = read(stream, chunk.data(), chunk.size());
    if (count <= 0) return count == 0;
    bytes.append(chunk.data(), count);
  }
  return false;
}

}  // namespace

std::string ZipArchive::Write(const std::vector<File>& files) {
  const Source target = MemorySource({});
  zip_t* archive = Open(target, ZIP_TRUNCATE, "a new pack");
  const bool added = std::ranges::all_of(files, [&](const File& file) { return Add(archive, file); });
  if (!added || zip_close(archive) != 0) {
    const std::string problem = zip_strerror(archive);
    zip_discard(archive);
    throw ContentError("a new pack", problem);
  }
  std::string bytes;
  if (zip_source_open(target.get()) != 0 || !ReadAll(target.get(), zip_source_read, bytes)) {
    throw ContentError("a new pack", "cannot be read back");
  }
  return bytes;
}

ZipArchive::ZipArchive(std::string bytes, std::string name) : m_Bytes(std::move(bytes)), m_Name(std::move(name)) {
  m_Archive = Open(MemorySource(m_Bytes), ZIP_RDONLY, m_Name);
}

ZipArchive::ZipArchive(std::string path) : m_Name(std::move(path)) {
  constexpr zip_int64_t kToTheEnd = -1;
  m_Archive =
      Open({zip_source_file_create(m_Name.c_str(), 0, kToTheEnd, nullptr), zip_source_free}, ZIP_RDONLY, m_Name);
}

ZipArchive::~ZipArchive() { zip_discard(m_Archive); }

std::string ZipArchive::Read(const std::string& file) const {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> stream(zip_fopen(m_Archive, file.c_str(), 0), zip_fclose);
  if (!stream) throw ContentError(m_Name, "\"" + file + "\": " + zip_strerror(m_Archive));
  std::string bytes;
  // Room for the size that the index gives, so that a large file is not copied each time the string outgrows itself.
  // Only what is read is trusted.
  zip_stat_t stat;
  if (zip_stat(m_Archive, file.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
    bytes.reserve(std::min<zip_uint64_t>(stat.size, kMostReserved));
  }
  if (!ReadAll(stream.get(), zip_fread, bytes)) throw ContentError(m_Name, "\"" + file + "\" is damaged");
  return bytes;
}
