// What loading and undoing cost: a whole game played at a person's pace, its log replayed on the
// jumping clock to the last screen, as loading a save made there (and undoing its last step) does.
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "frontends/keylog/key_script.h"
#include "frontends/keylog/replay.h"
#include "tests/whole_game.h"

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The walkthrough as a person plays it: a second and a half for each choice, and a good while on
// each cut-scene (the title strips, the tunnel, the rain, the closing story) before its key.
frontends::keylog::ReplayPlan humanGame() {
    std::vector<frontends::ScriptKey> keys = frontends::parseKeys(whole_game::startingAt(1)).keys;
    keys.pop_back();  // the last key ends the game; the save is made before it
    pc::Nanos at = 0;
    for (frontends::ScriptKey& k : keys) {
        at += k.bytes == std::vector<std::uint8_t>{13} ? 12 * pc::kSecond : 1500 * pc::kMilli;
        k.at = at;
    }
    return {{1, 4'523'100, {}}, std::move(keys), at + pc::kSecond, std::nullopt};
}

void row(const char* what, const std::string& figure) {
    std::printf("%-44s %12s\n", what, figure.c_str());
}

}  // namespace

int main() {
    std::printf("Loading and undoing (a whole game's log replayed on the jumping clock)\n");
    const frontends::keylog::ReplayPlan plan = humanGame();
    row("keys in the log", std::to_string(plan.keys.size()));
    row("emulated time of the game (min)", std::to_string(plan.until / (60 * pc::kSecond)));
    const double start = cpuMs();
    const std::string error = frontends::keylog::verifyReplay(plan);
    const double one = cpuMs() - start;
    if (!error.empty()) {
        std::printf("the log did not replay: %s\n", error.c_str());
        return 1;
    }
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", one);
    row("CPU to load it (ms, goal under 100)", figure);
    const long before = peakKb();
    constexpr int kUndos = 30;
    const double many = cpuMs();
    for (int i = 0; i < kUndos; ++i) frontends::keylog::verifyReplay(plan);
    std::snprintf(figure, sizeof figure, "%.1f", (cpuMs() - many) / kUndos);
    row("CPU per undo, 30 in a row (ms)", figure);
    std::snprintf(figure, sizeof figure, "%ld -> %ld", before, peakKb());
    row("peak memory before and after them (KB)", figure);
    return 0;
}
