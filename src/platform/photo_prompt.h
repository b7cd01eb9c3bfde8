#pragma once

#include <filesystem>

#include "engine/scene/component.h"

/// Stands in for the phone's photo picker: it asks for a picture file to be dropped on the window, and answers under
/// the tag "takephoto" with 1 once the photo is saved, or 0 when cancelled.
class PhotoPrompt : public Component {
 public:
  /// The photo is written to `destination` as a JPEG.
  static void Show(const std::filesystem::path& destination);

 private:
  void Awake() override;
  void OnFileDropped(const std::filesystem::path& file);
  void Finish(bool taken);

  std::filesystem::path m_Destination;
};
