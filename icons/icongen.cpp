// icongen: the game's icon, drawn with the video BIOS's glyphs in the colours of the game's text
// screens: "ZARN" as a scene's heading (yellow on the screen's black) over a "2" as a key the
// game highlights (black on light grey). At the theme's sizes as PNG, drawn at whole pixels so
// that the glyphs stay sharp; where four letters do not fit (16 and 24 px) the name is "Z2".
// Also the window's icon as a C++ array, and on request the scalable icon as SVG.
//   icongen OUTDIR SOURCE SIZE... [svg]   writes OUTDIR/NxN.png for each size N, SOURCE, and
//                                          with svg OUTDIR/scalable.svg
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/output_file.h"
#include "frontends/window/window_icon.h"
#include "pc/machine.h"
#include "pc/rom_font.h"
#include "render/colours.h"
#include "render/picture.h"
#include "render/png.h"

namespace {

// The text mode's colours, as a freshly powered-on VGA shows them.
constexpr int kBlack = 0, kLightGrey = 7, kYellow = 14;

struct Run {
    std::string_view text;
    int foreground, background;
};

// What is drawn: rows of runs of glyphs, in a glyph height, at a whole-number scale.
struct Layout {
    std::vector<std::vector<Run>> rows;
    int glyphHeight;  // 8 (mode 13h's glyphs) or 16 (the text mode's)
    int scale;
};

// The name as 32x32 (and whole multiples): "ZARN" over a highlighted "2", the text mode's glyphs.
// Below 32 px: "Z2" on one row, in the 8x8 glyphs at 16 px and the 8x16 ones at 24.
Layout layoutFor(int side) {
    if (side < 32)
        return {{{{"Z", kYellow, kBlack}, {"2", kBlack, kLightGrey}}}, side < 24 ? 8 : 16, 1};
    return {{{{"ZARN", kYellow, kBlack}}, {{"2", kBlack, kLightGrey}}}, 16, side / 32};
}

int widthOf(const std::vector<Run>& row) {
    int n = 0;
    for (const Run& r : row) n += static_cast<int>(r.text.size());
    return n * 8;
}

bool glyphPixel(int glyphHeight, unsigned char code, int x, int y) {
    const std::uint8_t bits =
        glyphHeight == 8 ? pc::kRomFont8x8[code * 8 + y] : pc::kRomFont8x16[code * 16 + y];
    return (bits & (0x80 >> x)) != 0;
}

// Calls cell(x, y, colour) for every pixel of the layout's rows, centred in `side`, each row
// centred across; unscaled coordinates times the scale.
template <typename Cell>
void drawLayout(const Layout& l, int side, Cell cell) {
    const int height = static_cast<int>(l.rows.size()) * l.glyphHeight * l.scale;
    int y0 = (side - height) / 2;
    for (const std::vector<Run>& row : l.rows) {
        int x0 = (side - widthOf(row) * l.scale) / 2;
        for (const Run& run : row)
            for (const char c : run.text) {
                for (int y = 0; y < l.glyphHeight; ++y)
                    for (int x = 0; x < 8; ++x)
                        cell(x0 + x * l.scale, y0 + y * l.scale,
                             glyphPixel(l.glyphHeight, static_cast<unsigned char>(c), x, y)
                                 ? run.foreground
                                 : run.background);
                x0 += 8 * l.scale;
            }
        y0 += l.glyphHeight * l.scale;
    }
}

render::Picture iconPicture(int side) {
    const pc::Machine vga;
    const render::Rgb black = render::textColour(vga, kBlack);
    render::Picture p{side, side,
                      std::vector<render::Rgb>(static_cast<std::size_t>(side * side), black)};
    const Layout l = layoutFor(side);
    drawLayout(l, side, [&](int x, int y, int colour) {
        const render::Rgb rgb = render::textColour(vga, colour);
        for (int dy = 0; dy < l.scale; ++dy)
            for (int dx = 0; dx < l.scale; ++dx)
                p.pixels[static_cast<std::size_t>((y + dy) * side + x + dx)] = rgb;
    });
    return p;
}

std::string hex(const render::Rgb& c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

// The 32x32 drawing as squares on a 32-unit canvas, which any size draws sharply.
std::string iconSvg() {
    const pc::Machine vga;
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\""
           " viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n"
        << "<title>ZARN 2</title>\n"
        << "<rect width=\"32\" height=\"32\" fill=\"" << hex(render::textColour(vga, kBlack))
        << "\"/>\n";
    drawLayout(layoutFor(32), 32, [&](int x, int y, int colour) {
        if (colour == kBlack) return;
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"1\" height=\"1\" fill=\""
            << hex(render::textColour(vga, colour)) << "\"/>\n";
    });
    out << "</svg>\n";
    return out.str();
}

bool writeSource(const render::Picture& icon, const std::string& path) {
    std::ofstream out(path);
    out << "// Made by icongen.\n"
           "#include \"frontends/window/window_icon.h\"\n\n"
           "namespace frontends {\n\n"
           "const std::array<std::uint8_t, kIconSize * kIconSize * 3> kIconRgb = {\n";
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const render::Rgb c = icon.pixels[i];
        out << int{c.r} << ',' << int{c.g} << ',' << int{c.b} << (i % 8 == 7 ? ",\n" : ",");
    }
    out << "};\n\n}  // namespace frontends\n";
    return static_cast<bool>(out.flush());
}

bool written(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int error = frontends::replaceFile(path, bytes);
    if (error != 0) std::cerr << "icongen: " << path << ": " << std::strerror(error) << "\n";
    return error == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: icongen OUTDIR SOURCE SIZE... [svg]\n";
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 3; i < argc; ++i) {
        if (std::string_view(argv[i]) == "svg") {
            const std::string svg = iconSvg();
            if (!written(dir + "/scalable.svg",
                         std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size())))
                return 1;
            continue;
        }
        const int side = std::stoi(argv[i]);
        if (!written(dir + "/" + std::to_string(side) + "x" + std::to_string(side) + ".png",
                     render::encodePng(iconPicture(side))))
            return 1;
    }
    if (!writeSource(iconPicture(frontends::kIconSize), argv[2])) {
        std::cerr << "icongen: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
