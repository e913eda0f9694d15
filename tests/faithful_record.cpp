/*
 * Plays a script of keys through frontends::play and turns the machine's state at each key read
 * into one line of text, closed by a line that tells how the game ended. Text memory, graphics
 * memory and the palette appear as 64-bit hashes, so a changed line shows which of them differs
 * but not where. One GraphicsCheck lives as long as one record() call and carries its hash from
 * read to read.
 */
#include "faithful_record.h"

#include <array>
#include <cstdio>

#include "frontends/common/fnv.h"
#include "frontends/headless/play.h"
#include "pc/machine.h"

namespace faithful {

namespace {

std::uint64_t hashOf(std::span<const std::uint8_t> bytes) {
    frontends::Fnv h;
    h.add(bytes);
    return h.value();
}

// Graphics memory is hashed again only when it changed since the last read: most reads of a
// game are in text mode, and hashing the 64 KiB window at each would cost more than the game.
class GraphicsCheck {
  public:
    std::uint64_t of(const pc::Machine& m) {
        // Without known_, a first read with graphics memory still all zero would equal the zeroed
        // last_ and give 0 instead of the real hash.
        if (!known_ || m.graphicsMemory != last_) {
            last_ = m.graphicsMemory;
            hash_ = hashOf(last_);
            known_ = true;
        }
        return hash_;
    }

  private:
    bool known_ = false;
    std::array<std::uint8_t, 65536> last_{};
    std::uint64_t hash_ = 0;
};

std::string readLine(const pc::Machine& m, int read, GraphicsCheck& graphics) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "read %d t=%lld mode=%02Xh text=%016llx gfx=%016llx dac=%016llx"
                  " cursor=%d,%d,%d,%d rand=%08x\n",
                  read, static_cast<long long>(m.now), m.mode,
                  static_cast<unsigned long long>(hashOf(m.textMemory)),
                  static_cast<unsigned long long>(graphics.of(m)),
                  static_cast<unsigned long long>(hashOf(m.dac.rgb)), m.cursor.column, m.cursor.row,
                  m.cursor.start, m.cursor.end, m.randSeed);
    return line;
}

}  // namespace

Record record(std::string_view keys, std::optional<std::uint32_t> seed) {
    Record r;
    GraphicsCheck graphics;
    const frontends::Played p = frontends::play(keys, seed, [&](const pc::Machine& m, int read) {
        r.reads += readLine(m, read, graphics);
    });
    r.reads += (p.outOfKeys ? std::string("out of keys") : "exit " + std::to_string(p.status)) +
               " t=" + std::to_string(p.emulated) + "\n";
    r.transcript = p.transcript;
    return r;
}

std::string checkOf(std::string_view text) {
    frontends::Fnv h;
    h.add(text);
    // Sixteen padded hex digits and the closing zero, so each check has the same width.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.value()));
    return hex;
}

}  // namespace faithful
