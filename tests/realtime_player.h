// A person at the real-time path, on a clock of the test's own: a keyboard that types keys and
// chords at moments of the test's real time, and a screen that keeps what was told and seen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/live_game.h"
#include "frontends/common/realtime_clock.h"
#include "frontends/keylog/key_log.h"
#include "frontends/keylog/save_files.h"
#include "frontends/options.h"
#include "game/globals.h"
#include "levels/level1.h"
#include "levels/level2.h"
#include "levels/level3.h"
#include "levels/watch.h"
#include "pc/halt.h"
#include "pc/machine.h"
#include "pc/port.h"

namespace realtime_player {

// What a player sees and what the levels know: compared between a save and its load.
struct Seen {
    std::uint8_t mode = 0;
    std::array<std::uint8_t, 2 * pc::kTextCells> text{};
    std::array<std::uint8_t, 65536> graphics{};
    std::array<std::uint8_t, 768> dac{};
    std::optional<zarn::Level1State> cell;
    std::optional<zarn::Level2State> courtyard;
    std::optional<zarn::stav_tlupy> band;
    int pozice = 0;
    bool mrtvy = false;

    bool operator==(const Seen&) const = default;
};

template <typename State>
std::optional<State> watched() {
    const State* s = zarn::Watched<State>::current;
    return s ? std::optional<State>(*s) : std::nullopt;
}

inline Seen see(const pc::Machine& m) {
    return {m.mode,
            m.textMemory,
            m.graphicsMemory,
            m.dac.rgb,
            watched<zarn::Level1State>(),
            watched<zarn::Level2State>(),
            watched<zarn::stav_tlupy>(),
            zarn::pozice,
            zarn::mrtvy};
}

// A person's keyboard on a clock of the test's own: each key or chord comes `gap` of real time
// after the one before it, typed whether the game waits or is busy.
class Keyboard : public frontends::InputSource {
  public:
    struct Press {
        pc::Nanos gap;
        frontends::ScriptKey key;
        char chordLetter = 0;
        bool closes = false;  // the window is closed
    };

    void type(const std::string& keys, pc::Nanos gap = 400 * pc::kMilli) {
        for (frontends::ScriptKey& k : frontends::parseKeys(keys).keys)
            presses_.push_back({gap, k});
    }
    // Ctrl and `letter` (a letter that is no chord: a moment with nothing in it).
    void press(char letter, pc::Nanos gap = 200 * pc::kMilli) {
        presses_.push_back({gap, {}, letter});
    }
    void closeTheWindow(pc::Nanos gap = 200 * pc::kMilli) {
        presses_.push_back({gap, {}, 0, true});
    }

    void pump(pc::Port& port, pc::Nanos timeout) override {
        if (next_ >= presses_.size()) {
            now += timeout == pc::kForever ? 0 : timeout;
            return;
        }
        const Press& p = presses_[next_];
        if (timeout != pc::kForever && last_ + p.gap > now + timeout) {
            now += timeout;
            return;
        }
        now = std::max(now, last_ + p.gap);
        last_ = now;
        // What follows with no gap comes in the same read.
        do {
            const Press& q = presses_[next_++];
            if (q.closes) throw pc::ProgramHalt{0, {}};
            if (q.chordLetter)
                chord(q.chordLetter);
            else if (q.key.ctrlBreak)
                pressBreak(port);
            else
                InputSource::type(port, q.key.bytes);
        } while (next_ < presses_.size() && presses_[next_].gap == 0);
    }
    bool ended() const override { return next_ >= presses_.size(); }

    pc::Nanos now = 1'000 * pc::kSecond;

  private:
    std::vector<Press> presses_;
    std::size_t next_ = 0;
    pc::Nanos last_ = now;
};

// Shows nothing; keeps what the player saw when each line was told, and at each key read.
class Screen : public frontends::Presenter {
  public:
    void present(const pc::Machine& m, pc::Nanos) override {
        look(m);
        if (std::exchange(moments_, false)) menuMoments.push_back({m.now, see(m)});
    }
    void keyWanted(const pc::Machine& m, bool poll) override {
        look(m);
        if (!poll) lastWait = see(m);
    }
    void keyRead(const pc::Machine& m) override {
        look(m);
        reads.push_back(frontends::keylog::stateCheck(m));
    }
    void tell(const std::string& line) override {
        told.push_back(line);
        if (realNow) toldAt.push_back(*realNow);
        pending_ = true;
    }

    void hint(const std::string& line) override { hints.push_back(line); }
    void share(const std::string& log) override { shared.push_back(log); }
    void showSpeed(int rate) override { speeds.push_back(rate); }
    // The menu's pages as they were shown, and the machine as the menu opened and closed.
    bool drawsMenu() const override { return true; }
    void showMenu(const frontends::menu::View* view) override {
        if (view && (pages.empty() || pages.back().title != view->title ||
                     pages.back().selected != view->selected))
            pages.push_back(*view);
        if ((view != nullptr) != menuOpen_) moments_ = true;
        menuOpen_ = view != nullptr;
    }

    std::vector<std::string> told;
    std::vector<std::string> shared;  // the logs the menu's Share gave
    std::vector<Seen> seen;           // the screen right after each line told
    std::vector<std::uint64_t> reads;
    std::vector<std::string> hints;
    std::vector<int> speeds;  // each change of the emulated clock's speed
    // The keyboard's clock, if given: the real time at which each line was told.
    const pc::Nanos* realNow = nullptr;
    std::vector<pc::Nanos> toldAt;
    std::vector<frontends::menu::View> pages;
    std::vector<std::pair<pc::Nanos, Seen>> menuMoments;  // at each opening and closing
    std::optional<Seen> lastWait;                         // at the last key wait

  private:
    void look(const pc::Machine& m) {
        if (std::exchange(pending_, false)) seen.push_back(see(m));
    }
    bool pending_ = false;
    bool menuOpen_ = false;
    bool moments_ = false;
};

// Each test plays in a data folder of its own.
class PlayerTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("zarn2-rt-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Plays on the real-time path until the keyboard has nothing more to type. Each game is a
    // fresh start, with no last game to offer, unless `keepLastGame_`.
    pc::Outcome play(Keyboard& keys, Screen& screen, const frontends::Options& o = {},
                     const frontends::StartLog& start = {}) {
        if (!keepLastGame_)
            std::filesystem::remove(folder_ / "zarn2" / frontends::keylog::kAutosave);
        frontends::LiveGame person(keys, screen, frontends::personStart(o, start),
                                   [&keys] { return keys.now; });
        std::unique_ptr<pc::Machine> machine;
        return person.session().run(machine, pc::PowerOn{4'523'100, std::nullopt});
    }

    std::filesystem::path folder_;
    bool keepLastGame_ = false;
};

}  // namespace realtime_player
