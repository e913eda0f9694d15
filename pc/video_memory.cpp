/*
 * Writes and reads the machine's video memory directly, charging writes by the byte and wrapping
 * positions that fall outside.
 */
#include "pc/video_memory.h"

#include "pc/costs.h"
#include "pc/machine.h"

namespace pc {

void FillA000(std::uint32_t offset, std::uint32_t count, std::uint8_t value) {
    Machine& m = machine();
    // Each address wraps by itself: four bytes from 0xFFFE land at 0xFFFE, 0xFFFF, 0 and 1.
    for (std::uint32_t i = 0; i < count; ++i) m.graphicsMemory[(offset + i) & 0xFFFF] = value;
    charge(m, static_cast<Nanos>(count) * cost::kVideoByte);
}

namespace {
int wrapCell(int cell) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes
    // 1999 of 2,000 cells.
    return ((cell % kTextCells) + kTextCells) % kTextCells;
}
}  // namespace

void PokeTextChar(int cell, std::uint8_t character) {
    Machine& m = machine();
    m.textMemory[2 * wrapCell(cell)] = character;
    charge(m, cost::kTextByte);
}

void PokeTextAttr(int cell, std::uint8_t attribute) {
    Machine& m = machine();
    m.textMemory[2 * wrapCell(cell) + 1] = attribute;
    charge(m, cost::kTextByte);
}

std::uint8_t PeekTextChar(int cell) {
    return machine().textMemory[2 * wrapCell(cell)];
}
std::uint8_t PeekTextAttr(int cell) {
    return machine().textMemory[2 * wrapCell(cell) + 1];
}

}  // namespace pc
