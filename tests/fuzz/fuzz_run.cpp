/*
 * Plays random games inside this process and checks them while they run. fuzzGames derives a seed
 * for each game; in fuzzGame a KeyWalk picks the keys from the machine's state, a FuzzHost
 * delivers them, and GameChecks looks at the machine at waits and reads. An exception ends the
 * game and becomes the failure text of its report. The games of a run share one WalkMemory, so a
 * later game's keys can depend on earlier games; a failure is therefore replayed from its recorded
 * keys, not from its walk seed alone.
 */
#include "tests/fuzz/fuzz_run.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <sstream>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "frontends/headless/play.h"
#include "frontends/headless/scripted_host.h"
#include "game/globals.h"
#include "game/zarn2.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "tests/fuzz/game_checks.h"

namespace fuzz {

namespace {

// The headless host, with the checks of a fuzzed game at every wait.
class FuzzHost : public frontends::ScriptedHost {
  public:
    // The script starts empty because fuzzGame supplies the keys one by one through setKeySource.
    explicit FuzzHost(GameChecks& checks) : ScriptedHost({}), checks_(checks) {}

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        // Checked before the base class acts on the wait, so the checks see the state just as the
        // game left it.
        checks_.atWait(m);
        ScriptedHost::waitUntil(port, deadline, wakeOnKey);
    }

  private:
    GameChecks& checks_;
};

// A shell word that gives back `s` byte for byte.
std::string shellQuoted(const std::string& s) {
    std::string q = "$'";
    // Unsigned, so that a byte such as 0xE1 prints as \xe1 and is not sign-extended. Two digits
    // are written each time because the shell reads at most two: Esc followed by "a" becomes \x1ba
    // and comes back as those two characters.
    for (unsigned char c : s) {
        if (c == '\'' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            q += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            q += hex;
        }
    }
    return q + "'";
}

// The game being fuzzed, for the crash report.
const frontends::ScriptedHost* crashingHost = nullptr;
// Kept at file level, as a signal handler is passed nothing but the signal's number. The seed has
// meaning only while crashingHost is set.
std::uint64_t crashingSeed = 0;

void printCrashingGame() {
    if (!crashingHost) return;
    GameReport g;
    g.failure = "crashed";
    g.keys = frontends::formatKeys(crashingHost->keys());
    const std::string text = replayReport(crashingSeed, g);
    // Past saving anyway: what matters is that the keys get out.
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
}

extern "C" void onFatalSignal(int sig) {
    printCrashingGame();
    // The default action is restored first, so the raised signal ends the process with its own
    // status instead of entering this handler again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void reportKeysOnCrash() {
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer can end the process after its own report without one of the signals above,
    // so the keys are printed from its death callback too.
    __sanitizer_set_death_callback(printCrashingGame);
#endif
}

GameReport fuzzGame(std::uint64_t seed, WalkMemory& memory, int maxKeys, int startLevel) {
    GameChecks checks;
    FuzzHost host(checks);
    KeyWalk walk(seed, memory, startLevel);
    GameReport g;
    int typed = 0;
    bool breakTyped = false;
    pc::Nanos pendingDelay = 0;
    host.setKeySource([&](const pc::Machine& m) -> std::optional<frontends::ScriptKey> {
        // Running out of keys is how a game that would go on is stopped: at maxKeys the source
        // gives nothing more.
        if (typed >= maxKeys) return std::nullopt;
        ++typed;
        frontends::ScriptKey k = walk.next(m);
        breakTyped = breakTyped || k.ctrlBreak;
        // Held until the next read, where the checks get it along with the machine; a negative
        // wait counts as none.
        pendingDelay = std::max(k.waitMs, 0) * pc::kMilli;
        return k;
    });
    host.addReadObserver([&](const pc::Machine& m, int) {
        // The exchange hands the delay over and clears it, so one key's wait is not counted again
        // at a later read.
        checks.atRead(m, std::exchange(pendingDelay, 0));
        if (zarn::pozice > 0 && g.firstLevel == 0) g.firstLevel = zarn::pozice;
        g.lastLevel = std::max(g.lastLevel, zarn::pozice);
    });
    // What Randomize gets, so that the pictures drawn at random replay too.
    pc::Machine m(pc::PowerOn{0, static_cast<std::uint32_t>(seed)});
    crashingHost = &host;
    crashingSeed = seed;
    try {
        const pc::Outcome outcome = pc::runProgram(m, host, zarn::zarn2);
        g.status = frontends::exitStatus(outcome);
        g.outOfKeys = outcome.inputExhausted;
        g.lastLevel = std::max(g.lastLevel, zarn::pozice);
        g.died = zarn::mrtvy;
        walk.gameOver();
        // Inside the try, so that a Violation from the final checks is reported like one from the
        // middle of the game.
        GameChecks::atEnd(g.status, g.outOfKeys, breakTyped);
    } catch (const Violation& v) {
        g.failure = v.what;
    } catch (const std::exception& e) {
        g.failure = std::string("an exception escaped the game: ") + e.what();
    }
    // Cleared on the caught paths as well, before host goes out of scope; otherwise a crash
    // between games would follow a dangling pointer.
    crashingHost = nullptr;
    g.reads = host.reads();
    g.longestGap = checks.longestGap();
    g.deepest = checks.levels().deepest();
    g.keys = frontends::formatKeys(host.keys());
    return g;
}

RunSummary fuzzGames(std::uint64_t seed, int games, int maxKeys, int startLevel,
                     const GameObserver& eachGame) {
    RunSummary s;
    WalkMemory memory;
    for (int i = 0; i < games; ++i) {
        // The factor keeps neighbouring runs apart: run 2026 starts at 2026006078 and run 2027 at
        // 2027006081, so their games share no seed up to 1,000,003 games each.
        const std::uint64_t gameSeed = seed * 1'000'003 + static_cast<std::uint64_t>(i);
        const GameReport g = fuzzGame(gameSeed, memory, maxKeys, startLevel);
        if (eachGame) eachGame(gameSeed, g);
        ++s.games;
        s.reads += g.reads;
        s.longestGap = std::max(s.longestGap, g.longestGap);
        for (int level = 1; level <= 3; ++level)
            s.deepest[level] = std::max(s.deepest[level], g.deepest[level]);
        if (!g.failure.empty()) {
            s.failures.push_back(replayReport(gameSeed, g));
            // A failed game has already counted in the reads, the longest gap and the depths, but
            // is left out of the endings and the levels.
            continue;
        }
        if (g.outOfKeys)
            ++s.outOfKeys;
        else if (g.status == 255)
            ++s.broken;
        else if (g.died)
            ++s.died;
        else if (g.lastLevel <= 3)
            ++s.quit;
        if (g.firstLevel == 0) continue;
        // A game from level 2 that ends with lastLevel 4 counts as played and won in levels 2 and
        // 3, and then once in reached[4], which stands for winning the game.
        for (int level = g.firstLevel; level <= std::min(g.lastLevel, 3); ++level) {
            ++s.reached[level];
            if (g.lastLevel > level) ++s.won[level];
        }
        if (g.lastLevel > 3) ++s.reached[4];
    }
    return s;
}

std::string describe(const RunSummary& s) {
    std::ostringstream o;
    o << s.games << " games, " << s.reads << " key reads, " << s.failures.size() << " failed\n"
      << "ended: " << s.died << " by a death, " << s.quit << " by the quit screen, " << s.broken
      << " by Ctrl-Break, " << s.outOfKeys << " at the key bound, " << s.reached[4]
      << " by winning the game\n";
    // The empty first entry lets the level number, 1 to 3, serve as the index.
    constexpr const char* kDepth[] = {"", "of 7 lasting flags", "of 9 lasting flags",
                                      "robbers out of 6"};
    for (int level = 1; level <= 3; ++level)
        o << "level " << level << ": played in " << s.reached[level] << ", won in " << s.won[level]
          << ", deepest " << s.deepest[level] << " " << kDepth[level] << "\n";
    o << "longest run without a key read: " << s.longestGap / pc::kMilli << " ms emulated\n";
    return o.str();
}

std::string replayReport(std::uint64_t seed, const GameReport& g) {
    // The walk seed is printed whole, but --seed gets its low 32 bits, the same cut fuzzGame makes
    // for the machine: 5000015000 becomes 705047704.
    return "game with walk seed " + std::to_string(seed) + ": " + g.failure +
           "\n  replay: zarn2 --headless --transcript - --seed " +
           std::to_string(static_cast<std::uint32_t>(seed)) + " --keys " + shellQuoted(g.keys) +
           "\n";
}

}  // namespace fuzz
