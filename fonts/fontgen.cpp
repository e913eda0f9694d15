// Builds the video BIOS's character generator from free fonts in Debian packages:
// - 8x16 (text mode): GNU Unifont, which has every code-page-437 character;
// - 8x8 (mode 13h): the VGA8 console fonts of console-setup, looked up through their Unicode
//   tables in the order given; a character none of them has comes from GNU Unifont, its 16 rows
//   folded in pairs onto 8.
// It prints which font each 8x8 glyph came from, so the build log says where the glyphs are from.
//
// fontgen UNIFONT_HEX OUTPUT_CPP [VGA8_PSF_GZ...]
#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pc/cp437.h"

namespace {

using Glyph8 = std::array<std::uint8_t, 8>;
using Glyph16 = std::array<std::uint8_t, 16>;

std::map<char32_t, Glyph16> readUnifont(const char* path) {
    std::map<char32_t, Glyph16> glyphs;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string bits = line.substr(colon + 1);
        if (bits.size() != 32) continue;  // only the 8-pixel-wide glyphs
        Glyph16 g;
        for (int y = 0; y < 16; ++y)
            g[y] = static_cast<std::uint8_t>(std::stoi(bits.substr(2 * y, 2), nullptr, 16));
        glyphs[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = g;
    }
    return glyphs;
}

std::optional<std::vector<std::uint8_t>> readGzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    const bool ok = n == 0;
    gzclose(f);
    if (!ok) return std::nullopt;
    return data;
}

// A PSF version 1 font of 8x8 glyphs with a Unicode table: the first glyph of each character.
struct Psf8 {
    std::string name;
    std::map<char32_t, Glyph8> glyphs;
};

std::optional<Psf8> readPsf8(const std::string& path) {
    const auto data = readGzip(path);
    constexpr std::uint8_t kMagic0 = 0x36, kMagic1 = 0x04;
    constexpr std::uint8_t kMode512 = 0x01, kModeHasTable = 0x02;
    if (!data || data->size() < 4 || (*data)[0] != kMagic0 || (*data)[1] != kMagic1 ||
        (*data)[3] != 8 || ((*data)[2] & kModeHasTable) == 0)
        return std::nullopt;
    const std::size_t count = ((*data)[2] & kMode512) ? 512 : 256;
    const std::size_t table = 4 + count * 8;
    if (data->size() < table) return std::nullopt;
    Psf8 font{path.substr(path.find_last_of('/') + 1), {}};
    std::size_t glyph = 0;
    bool inSequence = false;  // after FFFE come combining sequences, which are not characters
    for (std::size_t i = table; i + 1 < data->size() && glyph < count; i += 2) {
        const char32_t u = (*data)[i] | ((*data)[i + 1] << 8);
        if (u == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (u == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence && !font.glyphs.contains(u)) {
            Glyph8 g;
            for (int y = 0; y < 8; ++y) g[y] = (*data)[4 + glyph * 8 + y];
            font.glyphs[u] = g;
        }
    }
    return font;
}

Glyph8 fold(const Glyph16& g) {
    Glyph8 out;
    for (int y = 0; y < 8; ++y) out[y] = g[2 * y] | g[2 * y + 1];
    return out;
}

template <typename Glyph>
void emit(std::ostringstream& out, const Glyph& g) {
    for (const auto row : g) out << static_cast<int>(row) << ",";
    out << "\n";
}

std::string hexCode(char32_t u) {
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(u);
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fontgen UNIFONT_HEX OUTPUT_CPP [VGA8_PSF_GZ...]\n";
        return 2;
    }
    const auto unifont = readUnifont(argv[1]);
    if (unifont.empty()) {
        std::cerr << "fontgen: no glyphs read from " << argv[1] << "\n";
        return 1;
    }
    std::vector<Psf8> vga8;
    for (int i = 3; i < argc; ++i) {
        auto font = readPsf8(argv[i]);
        if (!font) {
            std::cerr << "fontgen: " << argv[i] << " is not an 8x8 PSF font with a Unicode table\n";
            return 1;
        }
        vga8.push_back(std::move(*font));
    }

    std::ostringstream f16, f8;
    std::map<std::string, std::vector<int>> sources;  // font name -> codes taken from it
    for (int code = 0; code < 256; ++code) {
        const char32_t u = pc::cp437ToUnicode(static_cast<std::uint8_t>(code));
        const auto wide = unifont.find(u);
        if (wide == unifont.end()) {
            std::cerr << "fontgen: GNU Unifont has no glyph for code " << code << " (" << hexCode(u)
                      << ")\n";
            return 1;
        }
        emit(f16, wide->second);
        const Psf8* from = nullptr;
        for (const auto& font : vga8) {
            if (font.glyphs.contains(u)) {
                from = &font;
                break;
            }
        }
        emit(f8, from ? from->glyphs.at(u) : fold(wide->second));
        sources[from ? from->name : "GNU Unifont (folded)"].push_back(code);
    }
    for (const auto& [name, codes] : sources) {
        std::cout << "fontgen: 8x8 from " << name << ": " << codes.size() << " codes";
        if (codes.size() < 16) {
            for (int c : codes) std::cout << " " << c;
        }
        std::cout << "\n";
    }

    std::ofstream out(argv[2]);
    out << "// Generated by fontgen from GNU Unifont and the console-setup VGA8 fonts; do not "
           "edit.\n"
        << "#include \"pc/rom_font.h\"\n"
        << "namespace pc {\n"
        << "const std::uint8_t kRomFont8x16[256 * 16] = {\n"
        << f16.str() << "};\n"
        << "const std::uint8_t kRomFont8x8[256 * 8] = {\n"
        << f8.str() << "};\n"
        << "}  // namespace pc\n";
    return out ? 0 : 1;
}
