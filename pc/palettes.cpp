#include "pc/palettes.h"

namespace pc {

std::array<std::uint8_t, 768> textModePalette() {
    std::array<std::uint8_t, 768> p{};
    // Entry bits: 0 blue, 1 green, 2 red at two thirds; 3 blue, 4 green, 5 red at one third.
    for (int i = 0; i < 64; ++i) {
        const int primary[3] = {(i >> 2) & 1, (i >> 1) & 1, i & 1};
        const int secondary[3] = {(i >> 5) & 1, (i >> 4) & 1, (i >> 3) & 1};
        for (int c = 0; c < 3; ++c)
            p[3 * i + c] = static_cast<std::uint8_t>(42 * primary[c] + 21 * secondary[c]);
    }
    return p;
}

namespace {

// The 24 hues of one block run blue, magenta, red, yellow, green, cyan and back, each edge in
// four steps over the five levels of the block (from the darkest component to the brightest).
void hueBlock(std::array<std::uint8_t, 768>& p, int first, const int (&level)[5]) {
    int rgb[3] = {0, 0, 4};  // indices into `level`
    // Which component moves on each of the six edges, and in which direction.
    const int component[6] = {0, 2, 1, 0, 2, 1};
    const int direction[6] = {+1, -1, +1, -1, +1, -1};
    int entry = first;
    for (int edge = 0; edge < 6; ++edge) {
        for (int step = 0; step < 4; ++step) {
            for (int c = 0; c < 3; ++c) p[3 * entry + c] = static_cast<std::uint8_t>(level[rgb[c]]);
            ++entry;
            rgb[component[edge]] += direction[edge];
        }
    }
}

}  // namespace

std::array<std::uint8_t, 768> graphicsModePalette() {
    std::array<std::uint8_t, 768> p{};
    const auto ega = textModePalette();
    for (int i = 0; i < 16; ++i) {
        const int e = textColourDacIndex(i);
        for (int c = 0; c < 3; ++c) p[3 * i + c] = ega[3 * e + c];
    }
    const int grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) p[3 * (16 + i) + c] = static_cast<std::uint8_t>(grey[i]);
    const int blocks[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (int b = 0; b < 9; ++b) hueBlock(p, 32 + 24 * b, blocks[b]);
    return p;
}

}  // namespace pc
