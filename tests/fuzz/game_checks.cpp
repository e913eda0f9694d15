#include "tests/fuzz/game_checks.h"

#include <algorithm>
#include <string_view>

#include "game/globals.h"
#include "pc/machine.h"

namespace fuzz {

namespace {

constexpr std::uint8_t kBackslash = '\\';

std::string rowText(const pc::Machine& m, int row) {
    std::string s;
    for (int c = 0; c < pc::kTextColumns; ++c)
        s += static_cast<char>(m.textChar(row * pc::kTextColumns + c));
    return s;
}

}  // namespace

void GameChecks::atWait(const pc::Machine& m) const {
    if (m.now - lastRead_ > kMaxBetweenReads)
        throw Violation{"ran " + std::to_string((m.now - lastRead_) / pc::kMilli) +
                        " ms of emulated time without reading a key"};
}

void GameChecks::atRead(const pc::Machine& m, pc::Nanos keyDelay) {
    longestGap_ = std::max(longestGap_, m.now - lastRead_ - keyDelay);
    lastRead_ = m.now;
    if (m.mode == pc::kModeText) checkBackslashes(m);
    levels_.atRead();
}

// pis swallows every backslash of a marked-up line; one on the screen of the prompt or of a
// level being played is a line printed unmarked by mistake, unless it is what the player typed
// at the prompt or the one line the game writes as plain text to show its backslash (the
// programmer's printf). The rain, the symbol field and the like put any character anywhere.
void GameChecks::checkBackslashes(const pc::Machine& m) const {
    constexpr int kFirstEchoRow = 2;  // below the two prompt lines
    constexpr std::string_view kPlainLineWithBackslash = "printf(";
    const bool prompt = zarn::pozice == 0;
    if (!prompt && (!LevelChecks::aLevelRuns() || zarn::vyhral || zarn::mrtvy)) return;
    for (int row = 0; row < pc::kTextRows; ++row) {
        const std::string text = rowText(m, row);
        if (text.find(static_cast<char>(kBackslash)) == std::string::npos) continue;
        if (prompt && row >= kFirstEchoRow) continue;
        if (text.starts_with(kPlainLineWithBackslash)) continue;
        throw Violation{"a backslash on the screen, row " + std::to_string(row + 1) + ": " + text};
    }
}

void GameChecks::atEnd(int status, bool outOfKeys, bool breakTyped) {
    constexpr int kQuitOrEnd = 0, kBreak = 255, kOutOfKeys = 3;
    const bool defined = (status == kQuitOrEnd && !outOfKeys) ||
                         (status == kBreak && breakTyped && !outOfKeys) ||
                         (status == kOutOfKeys && outOfKeys);
    if (!defined) throw Violation{"ended with exit status " + std::to_string(status)};
}

}  // namespace fuzz
