// The period speed of the emulated PC: what each platform call costs in emulated time.
//
// The game's unpaced loops (the title strips, the memory noise, the death swarm, the symbol field)
// run "as fast as the machine allows". These costs make the machine a 386/486-class PC with an
// 8-bit ISA VGA card, so those pictures move as they did then instead of blurring. Every cost of
// the emulated machine is here and nowhere else.
#pragma once

#include "pc/clock.h"

namespace pc::cost {

// A character through the BIOS teletype in mode 13h: 64 pixels plotted one by one over the ISA bus.
inline constexpr Nanos kGraphicsChar = 200 * kMicro;
// Scrolling the 320x200 screen up by one text row through the BIOS: 64,000 bytes moved.
inline constexpr Nanos kGraphicsScroll = 8 * kMilli;
// A character written by the console straight into text memory.
inline constexpr Nanos kTextChar = 2 * kMicro;
// Scrolling the 80x25 text screen by one line (4,000 bytes moved).
inline constexpr Nanos kTextScroll = 100 * kMicro;
// A DOS write call on the standard output, on top of the characters it draws.
inline constexpr Nanos kDosWrite = 20 * kMicro;
// INT 16h asking whether a key is waiting.
inline constexpr Nanos kKeyboardPoll = 5 * kMicro;
// One IN or OUT on the ISA bus (the DAC ports, the input status register).
inline constexpr Nanos kPortAccess = 1 * kMicro;
// One byte stored into the A000 window (a pixel, a byte of a strip).
inline constexpr Nanos kVideoByte = 1 * kMicro;
// One byte stored into the B800 text memory.
inline constexpr Nanos kTextByte = 1 * kMicro;
// One draw of the run time's random generator (a 32-bit multiply on a 16-bit run time).
inline constexpr Nanos kRandom = 2 * kMicro;
// A BIOS video service call (mode set excepted).
inline constexpr Nanos kBiosCall = 10 * kMicro;
// A mode set: the BIOS clears video memory and loads the palette.
inline constexpr Nanos kModeSet = 20 * kMilli;
// Clearing the 80x25 text screen.
inline constexpr Nanos kClearScreen = 200 * kMicro;

}  // namespace pc::cost
