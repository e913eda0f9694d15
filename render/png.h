// Pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/picture.h"

namespace render {

// `p` as the bytes of an 8-bit RGB PNG file.
std::vector<std::uint8_t> encodePng(const Picture& p);
// Reads an 8-bit RGB picture back (any PNG, converted). Returns an empty string, or what failed.
std::string readPng(const std::string& path, Picture& p);

}  // namespace render
