#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/random.h"
#include "engine/scene/component.h"

/// Small helpers: the console, folders, hashes, conversions and scene lookups.
namespace Util {

/// These print only while `AppConst::IsOpenLog` is on.
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

/// Logs the exception being handled as a warning after `warning`, and counts it as a guarded error.
void ReportFailure(std::string_view warning);

/// Runs a step in the guard; an error is logged after `warning`. Returns whether the step ran to its end.
template <class Step>
bool Attempt(std::string_view warning, const Step& step) {
  try {
    step();
    return true;
  } catch (...) {
    ReportFailure(warning);
    return false;
  }
}

/// The writable root of all the game's data, and the read-only packaged data. Both end in "/".
std::string persistentDataPath();
std::string streamingAssetsPath();
std::string GetFilePathToWWWPath(const std::string& path);
std::string GetFileText(const std::string& path);

/// MD5, as 32 lower-case hexadecimal digits.
std::string Md5String(std::string_view text);
std::string md5file(const std::string& path);

/// A decimal integer, with white space around it and a sign allowed; nothing for any other text.
std::optional<int64_t> TryParseLong(std::string_view text);
std::optional<int> TryParseInt(std::string_view text);
/// Conversions that throw for what is no number or does not fit. A half is rounded to the even neighbour.
int64_t Long(std::string_view text);
int64_t Long(double value);
int Int(std::string_view text);
int Int(double value);
/// Rounded to two decimals.
float Float(std::string_view text);
float Float(double value);

std::string ToLower(std::string_view text);
/// The text after its last "_".
std::string Uid(std::string_view text);

/// A draw from [min, max) for integers and from [min, max] for reals.
inline int Random(int min, int max) { return ::Random::Range(min, max); }
inline float Random(float min, float max) { return ::Random::Range(min, max); }
/// One of 0, 0.0001, ..., 0.9999.
float randomValue();

/// Milliseconds since 1970-01-01 UTC.
int64_t GetTime();
bool NetAvailable();
bool IsWifi();

// Scene lookups that give an empty handle where something is missing.

Ref<Object> Child(const Ref<Object>& object, std::string_view path);
Ref<Object> Peer(const Ref<Object>& object, std::string_view path);
void ClearChild(const Ref<Object>& object);

template <class T>
Ref<T> Get(const Ref<Object>& object, std::string_view path) {
  return object ? object->TryGet<T>(path) : nullptr;
}

/// Adds a new `T` in place of every one that the object has.
template <class T>
Ref<T> Add(const Ref<Object>& object) {
  if (!object) return nullptr;
  while (T* old = object->Peek<T>()) old->Destroy();
  return object->Add<T>();
}

}  // namespace Util
