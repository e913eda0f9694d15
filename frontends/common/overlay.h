// What the window and the terminal draw over the game's screen, never into it: the open menu in a
// box, and the notice band (a notice for a few seconds, else the hint), on the text screen's
// 80x25 grid in the text mode's own colours and glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontends/common/front_end.h"
#include "frontends/common/menu.h"
#include "pc/clock.h"
#include "render/colours.h"
#include "render/picture.h"

namespace pc {
struct Machine;
}

namespace frontends {

struct OverlayCell {
    std::uint8_t code = ' ';
    std::uint8_t attribute = 0x07;
    bool operator==(const OverlayCell&) const = default;
};

inline constexpr int kOverlayColumns = 80, kOverlayRows = 25;

// The cells drawn over the game's screen; nullopt: the game's own cell shows. Over them, where
// the front-end shows pixels, a slot's thumbnail at a place of the 720x400 picture.
struct Overlay {
    std::array<std::optional<OverlayCell>, kOverlayColumns * kOverlayRows> cells{};
    bool empty = true;
    std::shared_ptr<const render::Picture> picture;
    int pictureLeft = 0, pictureTop = 0;
    bool operator==(const Overlay&) const = default;
};

// The lines for the notice band: that time runs fast while it does, else the latest notice while
// it is fresh, else the hint.
class Notices {
  public:
    void tell(const std::string& line, pc::Nanos realNow);
    void hint(const std::string& line) { hint_ = line; }
    // Presenter::showSpeed.
    void speed(int rate) { speed_ = rate == 1 ? std::string() : speedLine(rate); }
    std::string shown(pc::Nanos realNow) const;
    // The emulated moment (where `at` is the one of `realNow`) at which the fresh notice goes,
    // changing the picture; kForever when none is shown.
    pc::Nanos goesAt(pc::Nanos at, pc::Nanos realNow) const;

  private:
    std::string notice_;
    pc::Nanos toldAt_ = 0;
    std::string hint_;
    std::string speed_;
};

// The row of the game's screen the notice band may cover: its last row when that is blank, else
// its first when that is blank, else its last (a picture's words are not text rows).
int noticeRow(const pc::Machine& m);

// The menu (when `view`) and the notice (when not empty, on `bandRow`). `pictures`: the
// front-end shows pixels, and a page of the slots has room under its lines for the thumbnail of
// the chosen one, `picture` (none: the room stays empty, so the box keeps its size).
Overlay overlayOf(const menu::View* view, const std::string& notice, int bandRow,
                  bool pictures = false, std::shared_ptr<const render::Picture> picture = nullptr);

// Text colour 0-15 as the BIOS's text palette shows it, whatever the game did to the DAC.
render::Rgb overlayColour(int colour);

// Draws `o` over `p`, a picture of the game's screen, in the 9x16 cells of the text mode: a
// 320x200 picture is first made 720x400.
void drawOverlay(const Overlay& o, render::Picture& p);

}  // namespace frontends
