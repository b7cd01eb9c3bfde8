/*
 * Implements the weighted picks, random splits, interpolation, day counts, escape decoding and
 * version comparison. Randomness comes through Random, directly or by the shuffle in the header;
 * only RandomDeal, for large counts, draws from a local generator, itself seeded from Random.
 * Unicode2String pairs two local helpers, one reading an escape and one writing UTF-8, and
 * NeedUpdate compares the number lists that VesrionCode makes.
 */
#include "core/common_tools.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "core/util.h"

namespace {

constexpr size_t kEscapeLength = 6;

std::optional<char32_t> LeadingEscape(std::string_view text) {
  if (text.size() < kEscapeLength || !(text.starts_with("\\u") || text.starts_with("\\U"))) return std::nullopt;
  unsigned code = 0;
  const char* end = text.data() + kEscapeLength;
  // All four digits must be hexadecimal, or the text is no escape and the caller copies it
  // unchanged. A fifth digit is left as ordinary text.
  if (std::from_chars(text.data() + 2, end, code, 16).ptr != end) return std::nullopt;
  return code;
}

void AppendUtf8(std::string& text, char32_t code) {
  constexpr unsigned kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  // Counts the bytes after the lead byte, 0 to 3. For 0x20AC it is 2, which gives E2 82 AC.
  int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
  text += static_cast<char>(kLeadBits[following] | code >> 6 * following);
  while (following-- > 0) text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
}

}  // namespace

int CommonTools::RandomGetIndexByProbability(std::span<const float> weights) {
  if (weights.empty()) return 0;
  const float draw = Random::Range(0.0f, std::accumulate(weights.begin(), weights.end(), 0.0f));
  float reached = 0;
  for (int i = 0; i < std::ssize(weights); ++i) {
    reached += weights[i];
    // The first running sum to reach the draw wins: with weights 1 and 3, a draw of 0.5 gives
    // index 0 and one of 2.5 gives index 1.
    if (reached >= draw) return i;
  }
  return 0;
}

std::vector<int> CommonTools::RandomAlloc(int sum, int c, int max, int min) {
  if (max == -1) max = sum;
  // Past this check a valid split exists, which keeps lower <= upper in each round below. The
  // products are 64-bit because c * max can exceed an int.
  if (sum <= 0 || c <= 0 || min <= 0 || sum < int64_t{c} * min || sum > int64_t{c} * max) return {};
  std::vector<int> parts;
  for (int64_t after = c - 1; after > 0; --after) {
    // The bounds leave at least min for each later part and no more than those parts can hold.
    // Splitting 10 into 3 parts of 2 to 4, a first draw of 2 leaves 8, so the next range is 4 to 4
    // and the result is 2, 4, 4.
    const int64_t upper = std::min<int64_t>(sum - after * min, max);
    const int64_t lower = std::max<int64_t>(min, sum - after * upper);
    parts.push_back(Random::Range(static_cast<int>(lower), static_cast<int>(upper + 1)));
    sum -= parts.back();
  }
  parts.push_back(sum);
  return parts;
}

std::vector<int> CommonTools::RandomDeal(int count, int parts) {
  // Up to this many units are drawn one at a time, which is what small rewards have always done.
  constexpr int kUnitDraws = 100;
  std::vector<int> dealt(std::max(parts, 0));
  if (parts <= 0 || count <= 0) return dealt;
  if (count <= kUnitDraws) {
    for (int i = 0; i < count; ++i) ++dealt[Random::Range(0, parts)];
    return dealt;
  }
  // Part i takes its share of what the later parts have not: a binomial draw, from a generator that the game's seeds.
  // The draw's own sums are of its type, and in an int they overflow for counts past some tens of millions.
  std::mt19937 draws(static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max())));
  for (int i = 0; i + 1 < parts; ++i) {
    // With 300 units and 3 parts, the first part takes each unit with chance 1/3, the second takes
    // each one left with chance 1/2, and the last gets the remainder, so the total is always kept.
    dealt[i] = static_cast<int>(std::binomial_distribution<int64_t>(count, 1.0 / (parts - i))(draws));
    count -= dealt[i];
  }
  dealt.back() = count;
  return dealt;
}

std::vector<int> CommonTools::RandomCreateIndex(int c, int min, int max) {
  if (c <= 0 || c > max - min) return {};
  std::vector<int> indexes(max - min);
  std::iota(indexes.begin(), indexes.end(), min);
  // Shuffling the whole range and keeping its front makes repeats impossible.
  RandomConfuseList(indexes);
  indexes.resize(c);
  return indexes;
}

int CommonTools::LerpInt(int a, int b, float n) { return static_cast<int>(LerpLong(a, b, n)); }

int64_t CommonTools::LerpLong(int64_t a, int64_t b, float n) {
  // The ends come back exact, where a trip through float could round values above 16,777,216.
  if (n <= 0) return a;
  if (n >= 1) return b;
  return std::llrint((1 - n) * static_cast<float>(a) + n * static_cast<float>(b));
}

DateTime CommonTools::ServerDateTime(int64_t nanoseconds) {
  return DateTime::UnixEpoch() + std::chrono::duration_cast<TimeSpan>(std::chrono::nanoseconds{nanoseconds});
}

bool CommonTools::IsSameDay(DateTime time1, DateTime time2) { return time1.Date() == time2.Date(); }

int CommonTools::GetIntervalDay(DateTime time1, DateTime time2) {
  // Whole dates are subtracted, so 23:59 to 00:01 the next day counts as 1; the result is negative
  // when time2 is on an earlier day.
  return static_cast<int>((time2.Date() - time1.Date()) / std::chrono::days{1});
}

std::string CommonTools::Unicode2String(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    std::optional<char32_t> code = LeadingEscape(text);
    if (!code) {
      result += text.front();
      text.remove_prefix(1);
      continue;
    }
    text.remove_prefix(kEscapeLength);
    // A character beyond 16 bits is written as two escapes.
    if (const char32_t low = LeadingEscape(text).value_or(0); (*code & 0xFC00) == 0xD800 && (low & 0xFC00) == 0xDC00) {
      // Each half carries 10 bits: D83D and DE00 give 0x1F600.
      code = 0x10000 + ((*code & 0x3FF) << 10 | (low & 0x3FF));
      text.remove_prefix(kEscapeLength);
    }
    AppendUtf8(result, *code);
  }
  return result;
}

std::vector<int> CommonTools::VesrionCode(std::string_view text) {
  std::vector<int> code;
  // The <= lets a trailing dot yield one last empty piece, which goes to the parser like any
  // other.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('.', start), text.size());
    const std::optional<int> number = Util::TryParseInt(text.substr(start, end - start));
    if (!number) return {};
    code.push_back(*number);
    start = end + 1;
  }
  code.resize(text.size());
  return code;
}

bool CommonTools::NeedUpdate(std::string_view local, std::string_view server) {
  std::vector<int> have = VesrionCode(local);
  std::vector<int> offered = VesrionCode(server);
  if (offered.empty()) return false;
  // An empty local text counts as older than any valid version, while a malformed one asks for no
  // update.
  if (have.empty()) return local.empty();
  const size_t length = std::max(have.size(), offered.size());
  // Equal lengths make "1.2" and "1.2.0" compare as the same; otherwise the shorter list would
  // count as smaller. Numbers are compared, not characters, so "1.10" comes after "1.2".
  have.resize(length);
  offered.resize(length);
  return have < offered;
}
