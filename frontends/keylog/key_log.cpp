#include "frontends/keylog/key_log.h"

#include <span>

#include "frontends/common/fnv.h"
#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

void addCursor(Fnv& h, const pc::Machine& m) {
    h.add(static_cast<std::uint8_t>(m.cursor.column));
    h.add(static_cast<std::uint8_t>(m.cursor.row));
    h.add(m.cursor.start);
    h.add(m.cursor.end);
}

}  // namespace

LogHeader headerOf(const pc::Machine& m) {
    LogHeader h;
    h.language = lang::chosen();
    if (m.powerOn.seed)
        h.seed = m.powerOn.seed;
    else
        h.clockAtStart = m.powerOn.clockAtStart;
    return h;
}

pc::PowerOn powerOnOf(const LogHeader& h) {
    return {h.clockAtStart.value_or(0), h.seed};
}

std::uint64_t screenCheck(const pc::Machine& m) {
    Fnv h;
    h.add(m.mode);
    h.add(m.dac.rgb);
    if (m.mode == pc::kModeGraphics) {
        h.add(std::span<const std::uint8_t>(m.graphicsMemory)
                  .first(pc::kGraphicsWidth * pc::kGraphicsHeight));
        h.add(m.graphicsText);
    } else {
        h.add(m.textMemory);
        addCursor(h, m);
    }
    return h.value();
}

// The screen of the mode the machine is in (a mode set clears the other one before it is seen
// again); but the rows that hold the program's text stand for it in the program's own letters, so
// that the check is the same in every language.
std::uint64_t stateCheck(const pc::Machine& m) {
    const auto ownText = [&m](int row) { return (m.programTextRows >> row & 1u) != 0; };
    const bool graphics = m.mode == pc::kModeGraphics;
    Fnv h;
    h.add(m.mode);
    h.add(m.dac.rgb);
    for (int row = 0; row < pc::kTextRows; ++row) {
        if (ownText(row)) continue;
        if (!graphics) {
            h.add(std::span<const std::uint8_t>(m.textMemory)
                      .subspan(2 * pc::kTextColumns * row, 2 * pc::kTextColumns));
            continue;
        }
        h.add(std::span<const std::uint8_t>(m.graphicsMemory)
                  .subspan(8 * pc::kGraphicsWidth * row, 8 * pc::kGraphicsWidth));
        h.add(std::span<const std::uint8_t>(m.graphicsText)
                  .subspan(pc::kGraphicsColumns * row, pc::kGraphicsColumns));
    }
    if (graphics)
        h.add(std::span<const std::uint8_t>(m.graphicsMemory)
                  .subspan(pc::kGraphicsWidth * pc::kGraphicsHeight));
    for (int shift = 0; shift < 64; shift += 8)
        h.add(static_cast<std::uint8_t>(m.programTextCheck >> shift));
    // Where a translation ends on a row differs from where the Czech line ends.
    h.add(static_cast<std::uint8_t>(ownText(m.cursor.row) ? 0xff : m.cursor.column));
    h.add(static_cast<std::uint8_t>(m.cursor.row));
    h.add(m.cursor.start);
    h.add(m.cursor.end);
    h.add(m.textAttr);
    h.add(static_cast<std::uint8_t>(m.breakPending));
    h.add(static_cast<std::uint8_t>(m.lineInput));
    for (int shift = 0; shift < 32; shift += 8)
        h.add(static_cast<std::uint8_t>(m.randSeed >> shift));
    for (const std::uint8_t k : m.keys) h.add(k);
    return h.value();
}

}  // namespace frontends::keylog
