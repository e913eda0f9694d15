// icongen: the game's icon, cut out of its first screen (the maker's logo: his name on a field of
// coloured noise, the same at every start), at the sizes of the hicolor theme, and the window's
// icon as a C++ array.
//   icongen OUTDIR SOURCE SIZE...   writes OUTDIR/NxN.png for each size N, and SOURCE
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "frontends/common/output_file.h"
#include "frontends/headless/play.h"
#include "frontends/window/window_icon.h"
#include "render/picture.h"
#include "render/png.h"

namespace {

// The name is written at row 11, column 13 of the 40x25 text grid (8x8 cells): ten letters from
// x 104 to 183, y 88 to 95. The icon is the 128x128 square around it.
constexpr int kSide = 128;
constexpr int kLeft = 104 + 40 - kSide / 2;
constexpr int kTop = 88 + 4 - kSide / 2;

render::Picture logoSquare() {
    render::Picture logo;
    frontends::play("x", std::nullopt, [&logo](const pc::Machine& m, int read) {
        if (read == 1) logo = render::renderScreenshot(m);
    });
    render::Picture square{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            square.pixels.push_back(
                logo.pixels[static_cast<std::size_t>((kTop + y) * logo.width + kLeft + x)]);
    return square;
}

// Larger: each pixel repeated, as the screen shows it. Smaller: the mean of the pixels each covers.
render::Picture scaled(const render::Picture& p, int side) {
    render::Picture out{side, side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int x0 = x * p.width / side, x1 = std::max(x0 + 1, (x + 1) * p.width / side);
            const int y0 = y * p.height / side, y1 = std::max(y0 + 1, (y + 1) * p.height / side);
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n) {
                    const render::Rgb c = p.pixels[static_cast<std::size_t>(sy * p.width + sx)];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            out.pixels.push_back({static_cast<std::uint8_t>(r / n),
                                  static_cast<std::uint8_t>(g / n),
                                  static_cast<std::uint8_t>(b / n)});
        }
    return out;
}

bool writeSource(const render::Picture& icon, const std::string& path) {
    std::ofstream out(path);
    out << "// Made by icongen from the logo screen.\n"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: icongen OUTDIR SOURCE SIZE...\n";
        return 2;
    }
    const std::string dir = argv[1];
    const render::Picture square = logoSquare();
    for (int i = 3; i < argc; ++i) {
        const int side = std::stoi(argv[i]);
        const std::string path =
            dir + "/" + std::to_string(side) + "x" + std::to_string(side) + ".png";
        if (const int error =
                frontends::replaceFile(path, render::encodePng(scaled(square, side)))) {
            std::cerr << "icongen: " << path << ": " << std::strerror(error) << "\n";
            return 1;
        }
    }
    if (!writeSource(scaled(square, frontends::kIconSize), argv[2])) {
        std::cerr << "icongen: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
