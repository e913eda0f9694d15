#include "frontends/keylog/key_log.h"

#include <cstring>
#include <span>

#include "frontends/common/fnv.h"
#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

// The screen's bytes a word at a time, in four lanes that the CPU works on side by side: what the
// recorder takes at every key read, and so at every read of a replay too. Never written down,
// so it may change from one version to the next (the state check a save carries may not).
class WordHash {
  public:
    void add(std::span<const std::uint8_t> bytes) {
        std::size_t i = 0;
        for (; i + 32 <= bytes.size(); i += 32)
            for (int lane = 0; lane < 4; ++lane) mix(lane, word(bytes.data() + i + 8 * lane));
        for (; i + 8 <= bytes.size(); i += 8) mix(0, word(bytes.data() + i));
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
        mix(1, tail ^ bytes.size());
    }
    void add(std::uint64_t v) { mix(2, v); }
    std::uint64_t value() const {
        std::uint64_t h = lanes_[0];
        for (int lane = 1; lane < 4; ++lane) h = (h ^ lanes_[lane]) * kMultiplier;
        return h ^ (h >> 29);
    }

  private:
    static constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ULL;
    static std::uint64_t word(const std::uint8_t* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    }
    void mix(int lane, std::uint64_t w) {
        std::uint64_t h = (lanes_[lane] ^ w) * kMultiplier;
        lanes_[lane] = h ^ (h >> 32);
    }
    std::uint64_t lanes_[4] = {1, 2, 3, 4};
};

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
    WordHash h;
    h.add(m.dac.rgb);
    if (m.mode == pc::kModeGraphics) {
        h.add(std::span<const std::uint8_t>(m.graphicsMemory)
                  .first(pc::kGraphicsWidth * pc::kGraphicsHeight));
        h.add(m.graphicsText);
        h.add(std::uint64_t{m.mode});
    } else {
        h.add(m.textMemory);
        h.add(std::uint64_t{m.mode} | std::uint64_t(m.cursor.column & 0xFF) << 8 |
              std::uint64_t(m.cursor.row & 0xFF) << 16 | std::uint64_t{m.cursor.start} << 24 |
              std::uint64_t{m.cursor.end} << 32);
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
