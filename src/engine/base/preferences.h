#pragma once

#include <string>

/// The device's small key-value store, shared by all its players. Every change is saved at once, atomically.
/// A getter gives its fallback for a key that is missing or holds another kind of value. Main thread only.
namespace Preferences {

int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");

void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

}  // namespace Preferences
