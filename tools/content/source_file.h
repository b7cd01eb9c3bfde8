#pragma once

#include <filesystem>
#include <string>

/// The bytes of a file under content/. Throws `ContentError`.
std::string ReadSource(const std::filesystem::path& file);
