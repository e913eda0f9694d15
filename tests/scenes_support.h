// Running one cut-scene on a fresh machine and looking at it while it runs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "frontends/common/screen_text.h"
#include "frontends/headless/scripted_host.h"
#include "frontends/keylog/key_script.h"
#include "game/globals.h"
#include "pc/dos_file.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "screen_rows.h"

namespace scene_testing {

// The scripted keys of the headless player, and a look at the machine whenever the game waits:
// `onPoll` at every KeyPressed that finds the queue empty, `onWait` at every other wait (a Delay,
// the retrace, a frame of busy work). The keys are held back until the game has polled
// `pollsBeforeKeys` times, so a test can let an unpaced loop run an exact number of passes.
class WatchingHost : public frontends::ScriptedHost {
  public:
    explicit WatchingHost(std::string_view keys) : ScriptedHost(frontends::parseKeys(keys).keys) {}

    std::function<void(const pc::Machine&)> onPoll;
    std::function<void(const pc::Machine&, pc::Nanos deadline)> onWait;
    int pollsBeforeKeys = 0;

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        const bool poll = wakeOnKey && deadline == m.now;
        if (poll && onPoll) onPoll(m);
        if (!poll && deadline != pc::kForever && onWait) onWait(m, deadline);
        if (poll && polls_++ < pollsBeforeKeys) return;
        ScriptedHost::waitUntil(port, deadline, wakeOnKey);
    }

  private:
    int polls_ = 0;
};

// A scene run to its end on a fresh machine, and the machine as it was at each key read.
struct SceneRun {
    pc::Machine m;
    std::unique_ptr<WatchingHost> host;
    std::map<int, std::unique_ptr<pc::Machine>> atRead;  // by read number, from 1
    pc::Outcome outcome;

    const pc::Machine& read(int n) const { return *atRead.at(n); }
};

// Prepares a run of `scene` on `keys`; `setup` may adjust the host before it starts.
inline std::unique_ptr<SceneRun> runScene(const std::function<void()>& scene, std::string_view keys,
                                          const std::function<void(SceneRun&)>& setup = {}) {
    auto run = std::make_unique<SceneRun>();
    run->host = std::make_unique<WatchingHost>(keys);
    run->host->addReadObserver([r = run.get()](const pc::Machine& m, int n) {
        r->atRead[n] = std::make_unique<pc::Machine>(m);
    });
    if (setup) setup(*run);
    // The scenes that write over graphics expect the main program's stdout to be open.
    run->outcome = pc::runProgram(run->m, *run->host, [&scene] {
        zarn::stdout = pc::TextFile{};
        pc::Assign(zarn::stdout, "");
        pc::Rewrite(zarn::stdout);
        scene();
    });
    return run;
}

inline std::uint8_t pixel(const pc::Machine& m, int x, int y) {
    return m.graphicsMemory[y * 320 + x];
}

inline std::array<std::uint8_t, 3> dacEntry(const pc::Machine& m, int i) {
    return {m.dac.rgb[3 * i], m.dac.rgb[3 * i + 1], m.dac.rgb[3 * i + 2]};
}

using testing_support::row;

// How many rows from the top hold text; every row below them must be empty.
inline int filledRows(const pc::Machine& m) {
    int n = 0;
    while (n < 25 && !row(m, n + 1).empty()) ++n;
    for (int r = n + 1; r <= 25; ++r)
        if (!row(m, r).empty()) return -r;  // text below a gap
    return n;
}

inline std::uint8_t textAttr(const pc::Machine& m, int column, int row) {
    return m.textAttribute((row - 1) * 80 + column - 1);
}

}  // namespace scene_testing
