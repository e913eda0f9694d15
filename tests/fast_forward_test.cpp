// Fast-forward as a person uses it, on the real-time path every person's front-end plays on: the
// game sees the same emulated moments, only sooner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontends/common/live_game.h"
#include "frontends/keylog/key_log.h"
#include "frontends/keylog/key_script.h"
#include "pc/port.h"
#include "realtime_player.h"
#include "scene_keys.h"

namespace {

// A player on a clock of the test's own who answers each key wait at once and lets each
// animation (a screen that only polls for its key) run `kWatched` of emulated time first, holding
// the fast-forward key all along if asked: the game then sees the same keys at the same emulated
// moments either way, and how long it takes is the game's time alone.
class Player : public frontends::InputSource, public frontends::Presenter {
  public:
    static constexpr pc::Nanos kWatched = 3 * pc::kSecond;

    Player(const std::string& keys, bool holdingTab) : keys_(frontends::parseKeys(keys).keys) {
        if (holdingTab) holdFastForward(true);
    }

    void pump(pc::Port& port, pc::Nanos timeout) override {
        if (wanted_ && next_ < keys_.size()) {
            wanted_ = false;
            type(port, keys_[next_++].bytes);
            return;
        }
        if (timeout != pc::kForever) now += timeout;
    }
    bool ended() const override { return next_ >= keys_.size(); }
    void present(const pc::Machine&, pc::Nanos) override {}
    void keyWanted(const pc::Machine& m, bool poll) override {
        wanted_ = wanted_ || !poll || m.now >= lastRead_ + kWatched;
    }
    void keyRead(const pc::Machine& m) override {
        reads.push_back(frontends::keylog::stateCheck(m));
        lastRead_ = m.now;
    }
    void showSpeed(int rate) override { speeds.push_back(rate); }

    pc::Nanos now = 1'000 * pc::kSecond;
    std::vector<std::uint64_t> reads;
    std::vector<int> speeds;

  private:
    std::vector<frontends::ScriptKey> keys_;
    std::size_t next_ = 0;
    bool wanted_ = false;
    pc::Nanos lastRead_ = 0;
};

class FastForward : public realtime_player::PlayerTest {
  protected:
    // Plays `player`'s keys; returns how long it took in (the test's) real time.
    pc::Nanos play(Player& player) {
        const pc::Nanos start = player.now;
        frontends::LiveGame person(player, player, {}, [&player] { return player.now; });
        std::unique_ptr<pc::Machine> machine;
        const pc::Outcome o = person.session().run(machine, pc::PowerOn{4'523'100, std::nullopt});
        EXPECT_TRUE(o.inputExhausted) << o.report;
        return player.now - start;
    }
};

}  // namespace

// Through the titles (the logo drawn, the title's strips falling, the fades, the tunnel) to the
// first scene and a few moves: with Tab held the game reads the same screens at every read, in
// an eighth of the time.
TEST_F(FastForward, TheTitlesFastForwardedReadTheSameScreens) {
    const std::string keys = scene_keys::startAtLevel(1) + "om-ov-";
    Player paced(keys, false), fast(keys, true);
    const pc::Nanos pacedTime = play(paced);
    const pc::Nanos fastTime = play(fast);
    ASSERT_GT(paced.reads.size(), 10u);
    EXPECT_EQ(fast.reads, paced.reads);
    EXPECT_EQ(fast.speeds, std::vector<int>{8});
    EXPECT_TRUE(paced.speeds.empty());
    EXPECT_GT(pacedTime, 5 * pc::kSecond);
    const auto seconds = [](pc::Nanos t) { return static_cast<double>(t) / pc::kSecond; };
    EXPECT_NEAR(seconds(fastTime), seconds(pacedTime) / 8, seconds(pacedTime) / 100);
}
