/*
 * Looks a result up on disk by its hash and, when none can be read back, makes it and tries to
 * store it. A stored file opens with a checksum of the rest, so a cut or altered file counts as a
 * miss and the work is done again.
 */
#include "cache.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "core/util.h"
#include "engine/base/files.h"

namespace {

constexpr size_t kChecksumLength = 32;

/// A checksum, then each piece as its length, ":" and its bytes.
std::string Encode(const Cache::Result& pieces) {
  std::string body;
  for (const std::string& piece : pieces) body += std::to_string(piece.size()) + ":" + piece;
  return Util::Md5String(body) + body;
}

std::optional<Cache::Result> Decode(std::string_view stored) {
  if (stored.size() < kChecksumLength) return std::nullopt;
  std::string_view body = stored.substr(kChecksumLength);
  if (!stored.starts_with(Util::Md5String(body))) return std::nullopt;
  Cache::Result pieces;
  while (!body.empty()) {
    // For "2:ab1:c" the length is 2 and the piece starts at 2, just past the colon, which leaves
    // "1:c". The checksum has matched by now, so the loop does not check the format again.
    size_t length = 0;
    const size_t start = std::from_chars(body.data(), body.data() + body.size(), length).ptr - body.data() + 1;
    pieces.emplace_back(body.substr(start, length));
    body = body.substr(start + length);
  }
  return pieces;
}

std::optional<Cache::Result> ReadKept(const std::filesystem::path& file) {
  try {
    return Decode(Files::ReadIfPresent(file).value_or(""));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::filesystem::path Cache::DefaultFolder() {
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cacheHome && *cacheHome) return std::filesystem::path(cacheHome) / "lumenfold-content";
  return home ? std::filesystem::path(home) / ".cache/lumenfold-content" : "";
}

Cache::Result Cache::Get(const std::string& hash, const std::function<Result()>& make) const {
  if (m_Folder.empty()) return make();
  const std::filesystem::path file = m_Folder / hash;
  if (auto kept = ReadKept(file)) return std::move(*kept);
  // Stands outside the try block, so a failure of the work itself reaches the caller and nothing
  // is stored.
  Result made = make();
  try {
    Files::Replace(file, Encode(made));
  } catch (const std::exception&) {
    // Not keeping it only costs time.
  }
  return made;
}
