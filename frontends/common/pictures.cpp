#include "frontends/common/pictures.h"

#include <cstdint>

#include "lang/catalogue.h"
#include "pc/machine.h"

namespace frontends {

namespace {

// The DAC's entries 1 to 255 (0 is the background), as a rotation of the palette leaves them:
// moved to other indices, each entry kept whole.
template <typename Keeps>
bool everyColour(const pc::Machine& m, Keeps keeps) {
    for (int i = 1; i < 256; ++i) {
        const std::uint8_t* c = &m.dac.rgb[static_cast<std::size_t>(3 * i)];
        if (!keeps(c[0], c[1], c[2])) return false;
    }
    return true;
}

// Whether the top rows of pixels (above any words) are what `pixel(x, y)` draws.
template <typename Pixel>
bool topRowsAre(const pc::Machine& m, Pixel pixel) {
    constexpr int kRows = 8;  // one row of the BIOS's 8x8 characters
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < pc::kGraphicsWidth; ++x)
            if (m.graphicsMemory[static_cast<std::size_t>(y * pc::kGraphicsWidth + x)] !=
                pixel(x, y))
                return false;
    return true;
}

// Every word the same: the death screen's one word down both sides.
bool oneWordRepeated(const std::string& words) {
    const std::size_t end = words.find(' ');
    if (end == std::string::npos) return false;
    const std::string first = words.substr(0, end);
    for (std::size_t at = 0; at < words.size(); at += first.size() + 1)
        if (words.compare(at, first.size(), first) != 0) return false;
    return true;
}

std::string_view describe(const pc::Machine& m, const std::string& words) {
    // The tunnel: four ramps of blue alone.
    if (everyColour(m, [](int r, int g, int) { return r == 0 && g == 0; }))
        return lang::line("Modry tunel, kterym padas");
    // The maker's logo: a ramp whose green runs five times as fast as its red.
    if (everyColour(
            m, [](int r, int g, int b) { return g == ((5 * r) & 63) && b == ((r + 28) & 63); }))
        return lang::line("Barevny sum, ktery se preleva, a v nem jmeno");
    // The jester's hallucinations: rings of x*x + y*y round the top left corner.
    if (topRowsAre(m, [](int x, int y) {
            const auto sum = static_cast<std::int16_t>(static_cast<std::uint16_t>(x * x + y * y));
            return static_cast<std::uint8_t>(static_cast<std::int16_t>(sum / 2));
        }))
        return lang::line("Soustredne barevne kruhy, ktere se vlni");
    // The last picture: slanting bands, one colour to 256 pixels.
    if (topRowsAre(m, [](int x, int y) {
            return static_cast<std::uint8_t>((65535 - (y * pc::kGraphicsWidth + x)) / 256);
        }))
        return lang::line("Sikme barevne pruhy a slovo");
    if (oneWordRepeated(words))
        return lang::line("Bile tecky se hemzi po cerne obrazovce, na kazdem radku dvakrat slovo");
    if (!words.empty()) return lang::line("Barevne pruhy pribyvaji po obrazovce a v nich slova");
    return lang::line("Obrazovka se plni nahodnymi barevnymi skvrnami");
}

}  // namespace

std::string tellPicture(const pc::Machine& m, const std::string& words) {
    std::string told(describe(m, words));
    if (words.empty()) return told;
    return told + ": " + (oneWordRepeated(words) ? words.substr(0, words.find(' ')) : words);
}

}  // namespace frontends
