#pragma once

#include <string>
#include <string_view>

#include "engine/draw/bitmap.h"

/// The format of the game's own pictures: about as small as PNG, but several times faster to read, and with no copy
/// on the way. After the signature come the width and the height (32 bits each, big-endian) and one Zstandard frame
/// of a bitmap's bytes, each less the byte above it.
namespace PackedPicture {

inline constexpr std::string_view kSignature = "LFPX";

std::string Encode(Bitmap bitmap);
/// Takes the size that the caller has read from the header and found bearable. Empty for a damaged picture.
Bitmap Decode(std::string_view bytes, int width, int height, Pixels spare);

}  // namespace PackedPicture
