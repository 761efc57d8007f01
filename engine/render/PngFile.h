#pragma once
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

/// The picture as the bytes of a PNG file (8 bits a channel, RGB when every pixel is opaque, else
/// RGBA; not interlaced); empty when it cannot be compressed.
std::string EncodePng(const Bitmap& picture);

/// Writes a picture as a PNG file; false (with an error line) when it cannot.
bool SavePng(const Bitmap& picture, const std::string& path);

}  // namespace engine
