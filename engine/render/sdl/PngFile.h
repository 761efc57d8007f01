#pragma once
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

/// Writes a picture as a PNG file; false (with an error line) when it cannot.
bool SavePng(const Bitmap& picture, const std::string& path);

}  // namespace engine
