// The bytes that turn what the terminal shows into the next frame: only the cells that changed,
// with the shortest moves and colour changes that get there.
#pragma once

#include <string>

#include "frontends/terminal/colour_mode.h"
#include "frontends/terminal/frame.h"

namespace frontends::terminal {

class FrameEncoder {
  public:
    FrameEncoder(ColourMode mode, bool utf8) : mode_(mode), utf8_(utf8) {}

    // Assumes the terminal shows the last frame encoded (nothing after invalidate()).
    std::string encode(const Frame& wanted);
    // What the terminal shows is unknown (a resize, a suspend): the next frame is drawn whole.
    void invalidate() { valid_ = false; }
    // Where the frame's top left cell stands on the terminal (a larger terminal shows it in the
    // middle); another place draws the next frame whole.
    void setOrigin(int column, int row) {
        if (column != originColumn_ || row != originRow_) valid_ = false;
        originColumn_ = column;
        originRow_ = row;
    }
    // Colours of another mode from the next frame on (which is then drawn whole).
    void setMode(ColourMode mode) {
        if (mode != mode_) valid_ = false;
        mode_ = mode;
    }

  private:
    void moveTo(std::string& out, int column, int row);
    void put(std::string& out, const Cell& c);

    ColourMode mode_;
    bool utf8_;
    Frame last_;
    bool valid_ = false;
    int originColumn_ = 0;
    int originRow_ = 0;
    // The terminal's state as our output has left it.
    int column_ = -1;  // -1: unknown
    int row_ = -1;
    std::string fg_, bg_;  // SGR parameters in force, empty: unknown
    bool cursorShown_ = false;
};

}  // namespace frontends::terminal
