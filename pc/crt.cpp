/*
 * Carries out the game's console calls on the current machine. Text goes character by character
 * through put, which checks for Ctrl-Break before the teletype and for a device error after it.
 * Input comes from the machine's key queue, which the host fills during waitUntil, so ReadKey and
 * KeyPressed hand control to it when the queue is empty. BeginText and EndText must be paired
 * around the writing of a line, since the flags set by the first last until the second.
 */
#include "pc/crt.h"

#include <string>

#include "pc/costs.h"
#include "pc/host.h"
#include "pc/io_check.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "pc/teletype.h"

namespace pc {

namespace {

void put(Machine& m, char c) {
    checkBreak(m);
    teletype(m, static_cast<std::uint8_t>(c), m.textAttr, false);
    ioCheck(m);
}

}  // namespace

void ClrScr() {
    Machine& m = machine();
    if (m.mode == kModeGraphics) {
        const std::uint8_t background = m.textAttr >> 4;
        // Only the visible 64,000 bytes are filled; the rest of the 65,536-byte window keeps its
        // contents.
        std::fill(m.graphicsMemory.begin(),
                  m.graphicsMemory.begin() + kGraphicsWidth * kGraphicsHeight, background);
        m.graphicsText.fill(0);
    } else {
        for (int i = 0; i < kTextCells; ++i) {
            m.textMemory[2 * i] = ' ';
            m.textMemory[2 * i + 1] = m.textAttr;
        }
    }
    m.cursor.column = 0;
    m.cursor.row = 0;
    forgetProgramText(m);
    charge(m, cost::kClearScreen);
}

void GotoXY(int column, int row) {
    if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
    Machine& m = machine();
    m.cursor.column = column - 1;
    m.cursor.row = row - 1;
    charge(m, cost::kBiosCall);
}

int WhereX() {
    return machine().cursor.column + 1;
}
int WhereY() {
    return machine().cursor.row + 1;
}

void TextColor(int colour) {
    Machine& m = machine();
    m.textAttr = static_cast<std::uint8_t>((m.textAttr & 0xF0) | (colour & 0x0F));
}

void TextBackground(int colour) {
    Machine& m = machine();
    // Mask 0x8F keeps the foreground and bit 7: attribute 0x07 with colour 1 becomes 0x17, and
    // colour 9 gives the same.
    m.textAttr = static_cast<std::uint8_t>((m.textAttr & 0x8F) | ((colour & 0x07) << 4));
}

void Write(char c) {
    put(machine(), c);
}

void Write(std::string_view s) {
    Machine& m = machine();
    for (char c : s) put(m, c);
}

void Write(long value) {
    Write(std::string_view(std::to_string(value)));
}

void WriteLn() {
    Write(std::string_view("\r\n"));
}

void WriteLn(std::string_view s) {
    Write(s);
    WriteLn();
}

void BeginText(std::string_view original, bool translated) {
    Machine& m = machine();
    m.writingProgramText = true;
    m.writingTranslation = translated;
    // Carries on from the lines already on the screen, so their order counts in the check.
    std::uint64_t check = m.programTextCheck;
    int characters = 0;
    for (const char c : original) {
        const auto byte = static_cast<std::uint8_t>(c);
        check = (check ^ byte) * 0x100000001b3ULL;
        if (!isControlCharacter(byte)) ++characters;
    }
    m.programTextCheck = check;
    m.programTextCharacters = characters;
}

void EndText() {
    Machine& m = machine();
    const bool translated = m.writingTranslation;
    m.writingProgramText = m.writingTranslation = false;
    if (!translated) return;
    // Character by character, as the program's own line spends it.
    for (; m.programTextCharacters > 0; --m.programTextCharacters) chargeCharacter(m);
}

void Delay(int ms) {
    if (ms <= 0) return;
    Machine& m = machine();
    HostPort port(m);
    m.host->waitUntil(port, m.now + ms * kMilli, false);
}

char ReadKey() {
    Machine& m = machine();
    checkBreak(m);
    HostPort port(m);
    // Ctrl-Break also ends the host's wait, without queuing a key, so the queue is tested again
    // after each wait.
    while (m.keys.empty()) {
        m.host->waitUntil(port, kForever, true);
        checkBreak(m);
    }
    m.host->onKeyRead(port);
    const char c = static_cast<char>(m.keys.front());
    m.keys.pop_front();
    return c;
}

bool KeyPressed() {
    Machine& m = machine();
    checkBreak(m);
    charge(m, cost::kKeyboardPoll);
    HostPort port(m);
    // A deadline of now does not wait; it only gives the host the chance to deliver a key that has
    // arrived.
    if (m.keys.empty()) m.host->waitUntil(port, m.now, true);
    checkBreak(m);
    return !m.keys.empty();
}

std::string ReadLn(std::size_t maxLength) {
    // The destructor clears the flag on Enter and also when ReadKey or Write throws.
    struct LineInput {
        Machine& m;
        explicit LineInput(Machine& mm) : m(mm) { m.lineInput = true; }
        ~LineInput() { m.lineInput = false; }
    } reading(machine());
    std::string line;
    for (;;) {
        const char c = ReadKey();
        if (c == '\r') break;
        if (c == 0) {
            ReadKey();  // an extended key has no place in a line
            continue;
        }
        if (c == '\b') {
            // On an empty line Backspace does nothing, which protects text in front of the input.
            if (!line.empty()) {
                line.pop_back();
                Write(std::string_view("\b \b"));
            }
            continue;
        }
        // Compared as unsigned, because characters from 128 up are negative where char is signed
        // and would be dropped as control characters.
        if (static_cast<unsigned char>(c) < ' ') continue;
        if (line.size() < maxLength) {
            line.push_back(c);
            Write(c);
        }
    }
    WriteLn();
    return line;
}

char UpCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace pc
