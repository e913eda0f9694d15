// The emulated PC: plain state that the game's run-time calls work on and the renderer reads.
//
// A DOS program reaches its hardware through the calls in crt.h, bios.h, ports.h, video_memory.h,
// dos_file.h and random.h. Those calls work on the current machine (see MachineScope), just as a
// real program works on the one PC it runs on. A front-end sees the machine through the renderer
// and feeds it keys; it never changes the rest of this state.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <deque>
#include <optional>

#include "pc/clock.h"

namespace pc {

class Host;

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextCells = kTextColumns * kTextRows;
inline constexpr int kGraphicsColumns = 40;  // the BIOS text grid of mode 13h, 8x8 cells
inline constexpr int kGraphicsWidth = 320;
inline constexpr int kGraphicsHeight = 200;
inline constexpr std::uint8_t kModeText = 0x03;
inline constexpr std::uint8_t kModeGraphics = 0x13;
// The colour index in which the BIOS draws text over the 320x200 screen (on background 0).
inline constexpr std::uint8_t kGraphicsTextColour = 15;
// FNV-1a's offset basis: programTextCheck of a screen without the program's text.
inline constexpr std::uint64_t kProgramTextCheckStart = 0xcbf29ce484222325ULL;

struct Dac {
    std::array<std::uint8_t, 768> rgb{};  // r, g, b of entries 0-255, each 0-63
    std::uint8_t readIndex = 0;
    std::uint8_t writeIndex = 0;
    int readComponent = 0;   // 0, 1, 2: the next data-port read gives r, g, b
    int writeComponent = 0;  // likewise for writes
    std::array<std::uint8_t, 3> latch{};
};

struct Cursor {
    int column = 0;          // from 0
    int row = 0;             // from 0
    std::uint8_t start = 6;  // cursor-shape service values; bit 5 of start hides it
    std::uint8_t end = 7;
};

// What a PC is switched on with, decided once by whoever powers it on: the time of day its DOS
// clock starts at, and (--seed, or a log's header) what Randomize takes instead of the clock.
struct PowerOn {
    std::uint32_t clockAtStart = 0;     // hundredths of a second since midnight
    std::optional<std::uint32_t> seed;  // none: Randomize takes the DOS clock
    bool operator==(const PowerOn&) const = default;
};

struct Machine {
    Machine() : Machine(PowerOn{}) {}
    explicit Machine(const PowerOn& on);

    // Video.
    std::uint8_t mode = kModeText;
    std::array<std::uint8_t, 2 * kTextCells> textMemory{};  // B800: character, attribute
    std::array<std::uint8_t, 65536> graphicsMemory{};       // the A000 window
    Dac dac;
    Cursor cursor;
    // What went through the BIOS teletype in mode 13h since the last mode set, as characters on
    // the 40x25 grid (0 where nothing was written): the readable part of a graphic screen.
    std::array<std::uint8_t, kGraphicsColumns * kTextRows> graphicsText{};

    // Console (the Crt unit's state).
    std::uint8_t textAttr = 0x07;

    // The program's own text, which the console shows in the chosen language (see BeginText in
    // crt.h). Set while such a line is written, and whether it is shown translated.
    bool writingProgramText = false;
    bool writingTranslation = false;
    int programTextCharacters = 0;  // what the program's own line has, to be paid for
    // Since the screen was last cleared: the rows that hold the program's text (bit r for row r
    // from 0), and a check of that text in the program's own letters. A check of the state takes
    // these in place of those rows' letters, so that it is the same in every language.
    std::uint32_t programTextRows = 0;
    std::uint64_t programTextCheck = kProgramTextCheckStart;

    // Keyboard: characters as ReadKey returns them (an extended key is 0, then its scan code).
    std::deque<std::uint8_t> keys;
    bool breakPending = false;
    // ReadLn is reading a line: the keys typed now are a line's characters, ended by Enter.
    bool lineInput = false;

    // Time and chance.
    Nanos now = 0;
    std::uint32_t randSeed = 0;
    // What it was switched on with (the DOS clock then, a fixed seed).
    PowerOn powerOn;

    // The input status register's last answer, to notice a program polling it.
    Nanos lastStatusRead = -kSecond;
    bool lastStatusSync = false;

    // The device error that the next I/O check reports (0 = none).
    int ioError = 0;

    // Where the next frame boundary lies, so a front-end is offered each frame of emulated time.
    Nanos nextFrameOffer = 0;

    Host* host = nullptr;

    const FrameTiming& timing() const {
        return mode == kModeGraphics ? kGraphicsTiming : kTextTiming;
    }
    std::uint8_t textChar(int cell) const { return textMemory[2 * cell]; }
    std::uint8_t textAttribute(int cell) const { return textMemory[2 * cell + 1]; }
    bool cursorHidden() const { return (cursor.start & 0x20) != 0; }
};

// Makes a machine the current one for the game's calls while it lives.
class MachineScope {
  public:
    explicit MachineScope(Machine& m);
    ~MachineScope();
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;

  private:
    Machine* previous_;
};

namespace detail {
extern Machine* current;
// A frame boundary has been passed: the front-end is offered the moment.
void offerFrame(Machine& m);
}  // namespace detail

// The machine the game's calls work on. Only valid inside a MachineScope. Inline, as charge is:
// every port access and byte of video memory goes through both.
inline Machine& machine() {
    assert(detail::current != nullptr && "no emulated PC is running");
    return *detail::current;
}

// Spends emulated time on work the CPU does (not a wait): the front-end is offered every frame.
inline void charge(Machine& m, Nanos cost) {
    m.now += cost;
    if (m.now >= m.nextFrameOffer) detail::offerFrame(m);
}
inline void charge(Nanos cost) {
    charge(machine(), cost);
}

}  // namespace pc
