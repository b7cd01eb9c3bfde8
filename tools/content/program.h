#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Runs a program from the PATH, without a shell, and returns what it wrote to its standard output.
/// Thread-safe. Throws `ContentError` at `where`, with the program's own complaint, when it fails.
std::string RunProgram(std::vector<std::string> arguments, std::string_view input, const std::string& where);
