// What a replay of time on an animated screen costs: an hour of each screen that moves while it
// waits for a key, replayed on the jumping clock as a load of a save made there replays it (a
// save made after an hour on the logo replays that hour before the game is back). CPU time per
// emulated hour, min / median / max of three runs; never pass or fail.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "frontends/keylog/key_script.h"
#include "frontends/keylog/replay.h"
#include "game/globals.h"
#include "pc/dos_file.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "scenes/death.h"
#include "scenes/intro.h"
#include "scenes/matrix.h"
#include "scenes/outro.h"
#include "spread.h"
#include "tests/scene_keys.h"

namespace {

constexpr pc::Nanos kHour = 3600 * pc::kSecond;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Reached {};

class ReplayingHost : public pc::Host {
  public:
    explicit ReplayingHost(const frontends::keylog::ReplayPlan& plan) : replay_(plan) {}
    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        if (!replay_.wait(port, deadline, wakeOnKey)) {
            reached = true;
            throw Reached{};
        }
    }

    bool reached = false;

  private:
    frontends::keylog::Replay replay_;
};

// `scene` run as a program with `before` typed a second apart, then replayed to an hour: the CPU
// it took, in ms, or -1 where the replay was refused.
double replayHour(void (*scene)(), const std::string& before) {
    std::vector<frontends::ScriptKey> keys = frontends::parseKeys(before).keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i].at = static_cast<pc::Nanos>(i + 1) * pc::kSecond;
    const frontends::keylog::ReplayPlan plan{{}, std::move(keys), kHour, std::nullopt};
    pc::Machine m(pc::PowerOn{0, 0});
    ReplayingHost host(plan);
    const double start = cpuMs();
    pc::runProgram(m, host, [scene] {
        pc::Assign(zarn::stdout, "");
        pc::Rewrite(zarn::stdout);
        try {
            scene();
        } catch (const Reached&) {
        } catch (const frontends::keylog::ReplayFailed&) {
        }
    });
    const double ms = cpuMs() - start;
    return host.reached ? ms : -1;
}

}  // namespace

int main() {
    std::printf(
        "A replay of an hour on each animated screen (CPU ms per emulated hour, min / median / "
        "max)\n");
    struct Screen {
        const char* name;
        void (*scene)();
        std::string before;
    };
    const Screen screens[] = {
        {"palette rotation (the logo)", zarn::tesavorlin_logo, ""},
        {"title strips", zarn::uvadi_zarn2, ""},
        {"matrix rain", zarn::matrix, ""},
        {"memory noise", zarn::progProg, ""},
        {"death swarm", zarn::deathro, ""},
        {"symbol field", zarn::outro, "d" + scene_keys::enters(8)},
    };
    for (const Screen& s : screens) {
        std::vector<double> ms;
        for (int run = 0; run < 3; ++run) ms.push_back(replayHour(s.scene, s.before));
        const bool refused = std::find(ms.begin(), ms.end(), -1.0) != ms.end();
        std::printf("%-44s %22s\n", s.name,
                    refused ? "refused" : bench::show(bench::spread(ms), 1).c_str());
    }
    return 0;
}
