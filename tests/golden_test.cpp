// Whole screens compared with their pictures in tests/golden/.
#include "golden.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frontends/headless/play.h"
#include "pc/rom_font.h"
#include "render/picture.h"
#include "scene_keys.h"

namespace {

// The screenshot of key read `read` of a game on `keys`, as `--shots` writes it (taken as the
// key is read, before the game answers it).
render::Picture shotAt(const std::string& keys, int read) {
    render::Picture shot;
    frontends::play(keys, 0, [&](const pc::Machine& m, int n) {
        if (n == read) shot = render::renderScreenshot(m);
    });
    return shot;
}

// The 256 glyphs of a ROM font, 8 pixels wide and `lines` high, white on black in a 16x16 grid
// with a grey line between them.
render::Picture fontSheet(const std::uint8_t* glyphs, int lines) {
    constexpr render::Rgb kInk{255, 255, 255}, kPaper{0, 0, 0}, kGrid{85, 85, 85};
    const int cellWidth = 8 + 1, cellHeight = lines + 1;
    render::Picture p;
    p.width = 16 * cellWidth + 1;
    p.height = 16 * cellHeight + 1;
    p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, kGrid);
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool ink = glyphs[code * lines + y] & (0x80 >> x);
                const int px = 1 + (code % 16) * cellWidth + x,
                          py = 1 + (code / 16) * cellHeight + y;
                p.pixels[static_cast<std::size_t>(py) * p.width + px] = ink ? kInk : kPaper;
            }
    return p;
}

}  // namespace

// The ROM font is generated at build time from Debian's font packages (fonts/). Every golden
// picture with text was drawn with these glyphs: when this fails, the packages' fonts changed and
// the pictures below fail for that alone.
TEST(Golden, TheRomFontIsTheOneThePicturesWereDrawnWith) {
    EXPECT_TRUE(testing_support::matchesGolden(fontSheet(pc::kRomFont8x16, 16), "rom_font_8x16"));
    EXPECT_TRUE(testing_support::matchesGolden(fontSheet(pc::kRomFont8x8, 8), "rom_font_8x8"));
}

TEST(Golden, Screens) {
    struct Case {
        const char* name;
        std::string keys;
        int read;
    };
    const Case cases[] = {
        // The maker's logo, the same at every start: its picture, palette and caption.
        {"logo", scene_keys::intro, 1},
        // The title a second after the logo (seed 0): how far the strips got in emulated time.
        {"title", "{Enter}{wait 1000}{Enter}", 2},
        // The password prompt in text mode: normal and highlighted cells, the cursor's shape.
        {"prompt", scene_keys::intro + "x", 3},
    };
    for (const Case& c : cases) {
        const render::Picture shot = shotAt(c.keys, c.read);
        ASSERT_GT(shot.width, 0) << c.name << ": the game made no read " << c.read;
        EXPECT_TRUE(testing_support::matchesGolden(shot, c.name));
    }
}
