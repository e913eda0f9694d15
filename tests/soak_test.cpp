// The animated screens run for a long emulated time without their memory growing.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <string>

#include "frontends/headless/scripted_host.h"
#include "frontends/keylog/key_script.h"
#include "game/globals.h"
#include "pc/dos_file.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "scene_keys.h"
#include "scenes/death.h"
#include "scenes/intro.h"
#include "scenes/matrix.h"
#include "scenes/outro.h"

namespace {

// Emulated minutes per screen: ZARN2_SOAK_MINUTES, or a share that keeps the suite quick. The
// documented long soak is an hour of each.
int soakMinutes() {
    const char* v = std::getenv("ZARN2_SOAK_MINUTES");
    return v ? std::atoi(v) : 5;
}

// The headless host, weighing the heap now and then while the screen animates: from a while
// after the read of key `readsBefore` (what the screen sets up is in by then) until the next key.
class WeighingHost : public frontends::ScriptedHost {
  public:
    WeighingHost(std::vector<frontends::ScriptKey> keys, int readsBefore)
        : ScriptedHost(std::move(keys)), readsBefore_(readsBefore) {}

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        constexpr pc::Nanos kWarmUp = 10 * pc::kSecond;
        if (reads() == readsBefore_ && m.keys.empty() && ++calls_ % 1024 == 0) {
            if (windowStart_ < 0) windowStart_ = m.now;
            const std::size_t heap = mallinfo2().uordblks;
            if (m.now - windowStart_ < kWarmUp) {
                settled = heap;
            } else {
                peak = std::max(peak, heap);
                ++weighings;
            }
        }
        ScriptedHost::waitUntil(port, deadline, wakeOnKey);
    }

    std::size_t settled = 0, peak = 0;
    int weighings = 0;

  private:
    int readsBefore_;
    long calls_ = 0;
    pc::Nanos windowStart_ = -1;
};

struct Soaked {
    int status;
    pc::Nanos emulated;
    std::size_t settled, peak;
    int weighings;
};

// Runs `scene` as a program (with the standard output open, as the game has it), `before` typed
// at once, then its animation for the soak time, then `after`.
Soaked soak(void (*scene)(), const std::string& before, const std::string& after) {
    const std::string wait = "{wait " + std::to_string(soakMinutes() * 60'000) + "}";
    const int readsBefore = static_cast<int>(frontends::parseKeys(before).keys.size());
    WeighingHost host(frontends::parseKeys(before + wait + "{Enter}" + after).keys, readsBefore);
    pc::Machine m(pc::PowerOn{0, 0});
    const pc::Outcome out = pc::runProgram(m, host, [scene] {
        pc::Assign(zarn::stdout, "");
        pc::Rewrite(zarn::stdout);
        scene();
    });
    return {out.inputExhausted ? 3 : out.status, m.now, host.settled, host.peak, host.weighings};
}

}  // namespace

TEST(Soak, TheAnimatedScreensRunLongWithoutGrowing) {
    struct Screen {
        const char* name;
        void (*scene)();
        std::string before, after;
    };
    const Screen screens[] = {
        {"palette rotation (the logo)", zarn::tesavorlin_logo, "", ""},
        {"title strips", zarn::uvadi_zarn2, "", ""},
        {"matrix rain", zarn::matrix, "", ""},
        {"memory noise", zarn::progProg, "", ""},
        {"death swarm", zarn::deathro, "", ""},
        // The symbol field comes after the door and eight key waits of the story.
        {"symbol field", zarn::outro, "d" + scene_keys::enters(8), "{Enter}"},
    };
    for (const Screen& s : screens) {
        const Soaked r = soak(s.scene, s.before, s.after);
        EXPECT_EQ(r.status, 0) << s.name;
        EXPECT_GT(r.weighings, 10) << s.name;
        EXPECT_GE(r.emulated, soakMinutes() * 60 * pc::kSecond) << s.name;
        // Nothing a screen draws needs more memory the longer it runs.
        EXPECT_LE(r.peak, r.settled) << s.name << ": the heap grew by " << r.peak - r.settled;
    }
}
