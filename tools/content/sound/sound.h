#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// One sound, synthesised from its recipe.
struct RenderedSound {
  /// Its key, relative to the folder of the recipes and without an extension.
  std::string name;
  /// The bytes of a WAV file.
  std::string wav;
};

/// Synthesises every <Sound> of a "sounds.xml" file, on which alone the result depends.
/// Thread-safe. Throws `ContentError`.
std::vector<RenderedSound> RenderSounds(const std::filesystem::path& recipes);
