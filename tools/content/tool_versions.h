#pragma once

/// Hashes of the compiler's own sources, so that what an older compiler made is never taken for current.
namespace ToolVersion {
extern const char* const kArt;
extern const char* const kSound;
extern const char* const kPacks;
}  // namespace ToolVersion
