/*
 * Puts log lines behind one switch, builds paths and hashes, converts values and looks up scene
 * objects. Integer parsing rests on TryParseLong: the Try forms return nothing for bad input,
 * while Long and Int throw. The scene lookups accept an empty handle and pass it on, so they can
 * be chained without checks.
 */
#include "core/util.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/app_const.h"
#include "engine/base/application.h"
#include "engine/base/console.h"
#include "engine/base/files.h"
#include "engine/base/guard.h"
#include "engine/base/parse.h"

namespace {

void PrintIfLogging(LogType type, const std::string& text) {
  if (AppConst::IsOpenLog) Console::Print(type, text);
}

// A guarded failure is one of the game's lines: it is counted regardless, but printed only while logging is on.
[[maybe_unused]] const bool kReportsFollowTheLogSwitch = [] {
  PrintReportedExceptionsWhile([] { return AppConst::IsOpenLog; });
  return true;
}();

int Narrowed(int64_t value) {
  if (!std::in_range<int>(value)) throw std::out_of_range(fmt::format("{} does not fit in 32 bits", value));
  return static_cast<int>(value);
}

}  // namespace

void Util::Log(const std::string& text) { PrintIfLogging(LogType::Log, text); }
void Util::LogWarning(const std::string& text) { PrintIfLogging(LogType::Warning, text); }
void Util::LogError(const std::string& text) { PrintIfLogging(LogType::Error, text); }

void Util::ReportFailure(std::string_view warning) {
  LogWarning(std::string(warning) + CurrentExceptionText());
  // Cuts the trailing arrows, colons and spaces: "load failed: " is reported as "load failed". If
  // nothing else is in the text, npos + 1 wraps to 0 and the name is empty.
  ReportCurrentException(warning.substr(0, warning.find_last_not_of("->: ") + 1));
}

std::string Util::persistentDataPath() {
  return (Application::Get().persistentDataPath / ToLower(AppConst::AppName)).string() + "/";
}

std::string Util::streamingAssetsPath() { return (Application::Get().assetsPath / AppConst::AssetDir).string() + "/"; }

std::string Util::GetFilePathToWWWPath(const std::string& path) {
  return path.find("file://") == std::string::npos ? "file:///" + path : path;
}

std::string Util::GetFileText(const std::string& path) { return Files::Read(path); }

std::string Util::Md5String(std::string_view text) {
  std::array<unsigned char, 16> digest;
  if (!EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
    throw std::runtime_error("MD5 is not available");
  }
  std::string digits;
  // The zero padding keeps two digits per byte, so 10 becomes "0a" and the length stays 32.
  for (const unsigned char byte : digest) digits += fmt::format("{:02x}", byte);
  return digits;
}

std::string Util::md5file(const std::string& path) {
  try {
    return Md5String(Files::Read(path));
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("md5file() fail, error:") + error.what());
  }
}

std::optional<int64_t> Util::TryParseLong(std::string_view text) {
  text = Trimmed(text);
  // from_chars takes a minus but no plus, so a plus is removed here. It stays in "+-5", which then
  // fails instead of being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  // The end check rejects leftovers such as the "a" in "12a"; empty text and overflow already set
  // the error.
  if (error != std::errc{} || end != text.end()) return std::nullopt;
  return value;
}

std::optional<int> Util::TryParseInt(std::string_view text) {
  const auto value = TryParseLong(text);
  if (!value || !std::in_range<int>(*value)) return std::nullopt;
  return static_cast<int>(*value);
}

int64_t Util::Long(std::string_view text) {
  if (const auto value = TryParseLong(text)) return *value;
  throw std::invalid_argument(fmt::format("\"{}\" is not an integer", text));
}

int64_t Util::Long(double value) {
  constexpr double kLimit = 0x1p63;
  // The upper bound is exclusive because 2^63 is one more than the largest int64_t. The test is
  // negated so that NaN, which fails both comparisons, throws too.
  if (!(value >= -kLimit && value < kLimit)) throw std::out_of_range(fmt::format("{} does not fit in 64 bits", value));
  return std::llrint(value);
}

// Text passes through 64 bits first, so "3000000000" throws out_of_range here, while "abc" throws
// invalid_argument in Long.
int Util::Int(std::string_view text) { return Narrowed(Long(text)); }
int Util::Int(double value) { return Narrowed(Long(value)); }
float Util::Float(std::string_view text) { return Float(ParseFloat(text)); }

float Util::Float(double value) {
  const double narrowed = static_cast<float>(value);
  // Scaled in double and rounded half to even: 0.125 gives 12.5, then 12, and so 0.12, while 0.375
  // gives 0.38.
  return static_cast<float>(std::nearbyint(narrowed * 100) / 100);
}

std::string Util::ToLower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char matters, since tolower is undefined for negative values other than
  // EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// "item_3_42" gives "42". Without an underscore, npos + 1 wraps to 0 and the whole text is
// returned.
std::string Util::Uid(std::string_view text) { return std::string(text.substr(text.rfind('_') + 1)); }

float Util::randomValue() {
  constexpr int kSteps = 10000;
  // The integer draw excludes kSteps, so the result stays below 1.
  return static_cast<float>(Random(0, kSteps)) / kSteps;
}

int64_t Util::GetTime() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(DateTime::UtcNow() - DateTime::UnixEpoch()).count();
}

bool Util::NetAvailable() { return Application::Get().networkReachable; }

// The engine knows no carrier networks: whatever reaches it counts as local.
bool Util::IsWifi() { return NetAvailable(); }

Ref<Object> Util::Child(const Ref<Object>& object, std::string_view path) {
  return object ? object->Find(path) : nullptr;
}

Ref<Object> Util::Peer(const Ref<Object>& object, std::string_view path) {
  return object ? Child(object->Parent(), path) : nullptr;
}

void Util::ClearChild(const Ref<Object>& object) {
  if (object) object->DestroyChildren();
}
