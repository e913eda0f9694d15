// The window's icon: the picture of the installed icons (icongen makes both from the logo).
#pragma once

#include <array>
#include <cstdint>

namespace frontends {

inline constexpr int kIconSize = 64;
// Rows from the top, three bytes (red, green, blue) a pixel.
extern const std::array<std::uint8_t, kIconSize * kIconSize * 3> kIconRgb;

}  // namespace frontends
