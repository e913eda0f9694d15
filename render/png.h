// Pictures as PNG files.
#pragma once

#include <string>

#include "render/picture.h"

namespace render {

// Writes `p` as an 8-bit RGB PNG. Returns an empty string, or what went wrong.
std::string writePng(const Picture& p, const std::string& path);
// Reads an 8-bit RGB picture back (any PNG, converted). Returns an empty string, or what failed.
std::string readPng(const std::string& path, Picture& p);

}  // namespace render
