// Saving, loading and undoing as a person does them: through the real-time clock, with keys
// and chords coming from an input source at moments of (a test's) real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "frontends/common/live_game.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_log.h"
#include "frontends/keylog/save_files.h"
#include "frontends/options.h"
#include "game/globals.h"
#include "levels/level1.h"
#include "levels/level2.h"
#include "levels/level3.h"
#include "levels/watch.h"
#include "pc/port.h"
#include "realtime_player.h"
#include "scene_keys.h"
#include "whole_game.h"

namespace {

using realtime_player::Keyboard;
using realtime_player::Screen;

// What a replay at its pace says as it starts.
const std::string kWatching =
    "zaznam hry: mezernik ho zastavi, Tab zrychli, jina klavesa prevezme hru";

class RealTimeSaves : public realtime_player::PlayerTest {
  protected:
    // Plays with --record, and reads the record back.
    frontends::keylog::LoadedLog recorded(Keyboard& keys, Screen& screen) {
        frontends::Options o;
        o.record = (folder_ / "record.zlog").string();
        std::filesystem::create_directories(folder_);
        play(keys, screen, o);
        return frontends::keylog::readLog(*o.record, false);
    }
    // Plays `log` back at its pace (`speed` times faster), as --replay does.
    void watch(const frontends::keylog::LoadedLog& log, Keyboard& keys, Screen& screen,
               int speed = 1) {
        frontends::Options r;
        r.replaySpeed = speed;
        r.replay = log.where;
        play(keys, screen, r,
             {log.where, std::make_shared<const frontends::keylog::ReplayPlan>(log.plan), {}});
    }
};

// Each save, loaded again after the game went on elsewhere, shows the screen and the level's
// state of the moment it was made: in each level, and on the death screen's swarm.
TEST_F(RealTimeSaves, ALoadShowsWhatTheSaveSaw) {
    const std::string cell = scene_keys::startAtLevel(1);
    const struct {
        const char* where;
        std::string keys;
        std::string elsewhere;
    } cases[] = {
        {"the cell", cell + "om-ov-", "or-sv-"},
        {"the courtyard", scene_keys::startAtLevel(2) + "-vb.R.", "up.sn."},
        {"the band", scene_keys::startAtLevel(3) + "xxTRxSPx", "KJxKHx"},
        {"the death screen", cell + "z-", ""},
    };
    for (const auto& c : cases) {
        Keyboard keys;
        Screen screen;
        keys.type(c.keys);
        keys.press('S', 3 * pc::kSecond);  // a while on the scene (or the swarm)
        keys.type(c.elsewhere);
        keys.press('O', 2 * pc::kSecond);
        keys.type("", 0);
        const pc::Outcome o = play(keys, screen);
        EXPECT_TRUE(o.inputExhausted) << c.where << ": " << o.report;
        ASSERT_EQ(screen.told.size(), 2u) << c.where;
        EXPECT_EQ(screen.told[0].rfind("ulozeno: ", 0), 0u) << screen.told[0];
        EXPECT_EQ(screen.told[1], "nahrana rychla pozice") << c.where;
        ASSERT_EQ(screen.seen.size(), 2u) << c.where;
        EXPECT_TRUE(screen.seen[1] == screen.seen[0]) << c.where;
        EXPECT_EQ(screen.seen[0].mrtvy, std::string(c.where) == "the death screen") << c.where;
    }
}

// On the death screen of each level, undo goes back to the scene before the fatal key, and the
// level can still be won from there.
TEST_F(RealTimeSaves, UndoOnTheDeathScreenTakesBackTheFatalChoice) {
    const struct {
        const char* level;
        std::string toScene, fatal, onToTheEnd;
        int next;  // the level reached in the end
    } cases[] = {
        {"cell", scene_keys::startAtLevel(1), "z-", whole_game::kPrison + scene_keys::mezilev1, 2},
        // Back in the menu the fatal key was chosen from: a key it does not offer leaves it.
        {"courtyard", scene_keys::startAtLevel(2) + "-", "un.",
         "-" + whole_game::kCourtyard + scene_keys::mezilev2, 3},
        {"band", scene_keys::startAtLevel(3) + "xx", "TPx",
         "-" + whole_game::kBand + whole_game::kBandWin + scene_keys::matrixRain, 4},
    };
    for (const auto& c : cases) {
        Keyboard keys;
        Screen screen;
        keys.type(c.toScene + c.fatal);
        keys.press('U', 2 * pc::kSecond);
        keys.type(c.onToTheEnd);
        const pc::Outcome o = play(keys, screen);
        EXPECT_TRUE(o.inputExhausted) << c.level << ": " << o.report;
        ASSERT_EQ(screen.told.size(), 1u) << c.level;
        // What it came back to is named: the scene's heading.
        EXPECT_EQ(screen.told[0].rfind("vzato zpet: ", 0), 0u) << screen.told[0];
        ASSERT_EQ(screen.seen.size(), 1u);
        EXPECT_FALSE(screen.seen[0].mrtvy) << c.level;
        EXPECT_FALSE(zarn::mrtvy) << c.level;
        EXPECT_EQ(zarn::pozice, c.next) << c.level;
    }
}

// Keys typed ahead into the cut-scenes' animations (the title's strips, the tunnel, the rain)
// are recorded with their moments; the record, played by the headless player and at its pace by
// --replay, reads exactly the same screens at every read.
TEST_F(RealTimeSaves, ARecordOfKeysTypedAheadReplaysReadForRead) {
    Keyboard keys;
    Screen screen;
    keys.type("{Enter}", 1500 * pc::kMilli);  // into the logo's drawing
    keys.type("{Enter}", 120 * pc::kMilli);   // the title's strips, still falling
    keys.type("{Enter}" + scene_keys::story, 250 * pc::kMilli);  // through the tunnel
    keys.type(whole_game::kPrison + scene_keys::mezilev1 + "-" + whole_game::kCourtyard +
                  scene_keys::mezilev2 + whole_game::kBandOpening + whole_game::kBand +
                  whole_game::kBandWin,
              150 * pc::kMilli);
    keys.type("{Enter}{Enter}", 30 * pc::kMilli);  // the rain, mid-fall
    const frontends::keylog::LoadedLog log = recorded(keys, screen);
    ASSERT_EQ(log.error, "");
    std::vector<std::uint64_t> replayed;
    frontends::play(
        frontends::formatLog(log.plan.header, log.plan.keys, -1), std::nullopt,
        [&](const pc::Machine& m, int) { replayed.push_back(frontends::keylog::stateCheck(m)); });
    ASSERT_GT(screen.reads.size(), 100u);
    EXPECT_EQ(replayed, screen.reads);

    // --replay plays it again at its recorded pace on the real-time path: the same reads.
    Keyboard idle;
    Screen watched;
    watched.realNow = &idle.now;
    const pc::Nanos start = idle.now;
    watch(log, idle, watched);
    EXPECT_EQ(watched.reads, screen.reads);
    EXPECT_EQ(watched.told,
              (std::vector<std::string>{kWatching, "zaznam skoncil: odtud hrajes sam"}));
    EXPECT_TRUE(watched.speeds.empty());

    // --replay-speed 4: the same reads in a quarter of the time, told as it goes and as it ends.
    Keyboard quick;
    Screen fast;
    fast.realNow = &quick.now;
    watch(log, quick, fast, 4);
    EXPECT_EQ(fast.reads, screen.reads);
    EXPECT_EQ(fast.speeds, (std::vector<int>{4, 1}));
    ASSERT_EQ(fast.toldAt.size(), 2u);  // the replay's start and its end
    const auto seconds = [&](const Screen& s) {
        return static_cast<double>(s.toldAt.back() - start) / pc::kSecond;
    };
    EXPECT_NEAR(seconds(fast), seconds(watched) / 4, seconds(watched) / 50);

    // Space pauses it and goes on with it; the game sees the same moments.
    Keyboard pausing;
    pausing.type(" ", 3 * pc::kSecond);
    pausing.type(" ", 5 * pc::kSecond);
    Screen paused;
    watch(log, pausing, paused);
    EXPECT_EQ(paused.reads, screen.reads);
    EXPECT_EQ(paused.told, (std::vector<std::string>{kWatching, "zaznam stoji: mezernik pokracuje",
                                                     "zaznam skoncil: odtud hrajes sam"}));

    // A key of the player's own takes over, and says so.
    Keyboard taking;
    taking.type("{Enter}", 3 * pc::kSecond);
    Screen taken;
    watch(log, taking, taken);
    EXPECT_EQ(taken.told,
              (std::vector<std::string>{kWatching, "tva klavesa prevzala hru: odtud hrajes sam"}));
}

// The moments at which a chord can come: in one read with a key (typed fast, one packet over
// SSH, a paste, keys typed while a load replays), just after one, at a key wait, in a menu, at
// the prompt, in an animation and on the death screen's swarm. (A key that ends the game, with
// a chord in its read, leaves no moment to act on: the game is over.)
struct ChordMoment {
    const char* where;
    std::string before;  // the keys that bring the game there
    std::string key;     // the key that comes with the chord, 400 ms after them
    pc::Nanos gap;       // the chord this long after the key (0: in the same read)
    bool chordFirst = false;
    std::string then = "om-";  // keys the game goes on with (none: the swarm ends at a key)
};

std::vector<ChordMoment> chordMoments() {
    const std::string cell = scene_keys::startAtLevel(1);
    return {
        {"the cell, key and chord in one read", cell, "o", 0},
        {"the cell, chord and key in one read", cell, "o", 0, true},
        {"the cell, the chord 1 ms after the key", cell, "o", pc::kMilli},
        {"the cell, the chord 40 ms after the key", cell, "o", 40 * pc::kMilli},
        {"the cell, alone", cell, "", 0},
        {"a menu's answer, in one read", cell + "o", "m", 0},
        {"the prompt, a letter in one read", scene_keys::intro + "ko", "l", 0},
        {"the prompt, Enter in one read", scene_keys::intro + "x", "{Enter}", 0},
        {"the title's strips falling, in one read", "{Enter}", "x", 0},
        {"the death swarm's animation", cell + "z-", "", 0, false, ""},
    };
}

void typeAt(Keyboard& keys, const ChordMoment& c, char chord) {
    keys.type(c.before);
    if (c.chordFirst) keys.press(chord, 400 * pc::kMilli);
    if (!c.key.empty()) keys.type(c.key, c.chordFirst ? 0 : 400 * pc::kMilli);
    if (!c.chordFirst) keys.press(chord, c.key.empty() ? 400 * pc::kMilli : c.gap);
}

// What is told as saved is a save that loads: from the file, as --resume does, and by Ctrl+O;
// and saving (which replays the save to prove it) changes nothing in the game that goes on.
TEST_F(RealTimeSaves, AChordAtAnyMomentSavesAStateThatLoads) {
    for (const ChordMoment& c : chordMoments()) {
        auto game = [&](char save, char load, Screen& screen) {
            Keyboard keys;
            typeAt(keys, c, save);
            keys.type(c.then);
            keys.press(load, 2 * pc::kSecond);
            return play(keys, screen);
        };
        Screen saved, untouched;
        const pc::Outcome o = game('S', 'O', saved);
        game('W', 'W', untouched);  // no chords
        EXPECT_EQ(saved.reads, untouched.reads) << c.where;
        ASSERT_EQ(saved.told.size(), 2u) << c.where << ": " << o.report;
        EXPECT_EQ(saved.told[0].rfind("ulozeno: ", 0), 0u) << c.where << ": " << saved.told[0];
        EXPECT_EQ(saved.told[1], "nahrana rychla pozice") << c.where;
        const frontends::keylog::LoadedLog log = frontends::keylog::readLog(
            (folder_ / "zarn2" / frontends::keylog::kQuickSlot).string(), true);
        ASSERT_EQ(log.error, "") << c.where;
        EXPECT_EQ(frontends::keylog::verifyReplay(log.plan), "") << c.where;
    }
}

// A load that fails, at any moment, leaves the game as it was: the same screens at every read
// after it as in the game where the chord never came.
TEST_F(RealTimeSaves, AFailedLoadLeavesTheGameAsItWas) {
    for (const ChordMoment& c : chordMoments()) {
        std::filesystem::create_directories(folder_ / "zarn2");
        std::ofstream(folder_ / "zarn2" / frontends::keylog::kQuickSlot)
            << "{log 1 clock 1}\n{at 0}{Enter}\n{end 100000000 check 1}\n";
        auto game = [&](char chord, Screen& screen) {
            Keyboard keys;
            typeAt(keys, c, chord);
            keys.type("om-ov-");
            return play(keys, screen);
        };
        Screen loaded, untouched;
        const pc::Outcome o = game('O', loaded);
        const pc::Outcome u = game('W', untouched);  // no chord
        EXPECT_EQ(o.status, u.status) << c.where << ": " << o.report;
        EXPECT_EQ(o.report, u.report) << c.where;
        ASSERT_EQ(loaded.told.size(), 1u) << c.where;
        EXPECT_EQ(loaded.told[0].rfind("nelze nahrat: ", 0), 0u) << loaded.told[0];
        EXPECT_EQ(loaded.reads, untouched.reads) << c.where;
    }
}

// Undo while a record is replayed at its pace takes back a choice and ends the replay, and says
// both.
TEST_F(RealTimeSaves, UndoDuringAPacedReplaySaysTheReplayHasEnded) {
    Keyboard keys;
    Screen screen;
    keys.type(scene_keys::startAtLevel(1) + "om-ov-");
    const frontends::keylog::LoadedLog log = recorded(keys, screen);
    ASSERT_EQ(log.error, "");
    Keyboard undo;
    undo.press('U', 5 * pc::kSecond);  // into the cell's menus
    Screen watched;
    watch(log, undo, watched);
    EXPECT_EQ(watched.told, (std::vector<std::string>{kWatching, "zaznam skoncil: odtud hrajes sam",
                                                      "vzato zpet: VEZENI"}));
}

}  // namespace
