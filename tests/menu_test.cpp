// The player's menu as a person uses it, through the real-time clock: each item and what it does
// to the game, the game paused while it is open, the slots it lists, the autosave that every end
// of a game leaves, and the death screen's way back.
#include "frontends/common/menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "child_process.h"
#include "frontends/common/live_game.h"
#include "frontends/common/thumbnail.h"
#include "frontends/keylog/chords.h"
#include "frontends/keylog/save_files.h"
#include "frontends/options.h"
#include "game/globals.h"
#include "realtime_player.h"
#include "render/png.h"
#include "scene_keys.h"

namespace {

using realtime_player::Keyboard;
using realtime_player::Screen;
using realtime_player::Seen;

class Menu : public realtime_player::PlayerTest {
  protected:
    std::vector<frontends::keylog::SavedSlot> slots() {
        return frontends::keylog::SaveFolder((folder_ / "zarn2").string()).slots();
    }
    // `start`, a save, `between`, a save.
    static void saveTwice(Keyboard& keys, const std::string& start, const std::string& between) {
        keys.type(start);
        keys.press('S', 2 * pc::kSecond);
        keys.type(between);
        keys.press('S', 2 * pc::kSecond);
    }
};

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Each item of the main page, chosen by its number, and what it did: the lines told, and whether
// the screen after the last of them is the one seen at the first (a save, or the screen before an
// undo).
TEST_F(Menu, EachItemDoesWhatItSays) {
    const std::string cell = scene_keys::startAtLevel(1);
    const std::string courtyard = scene_keys::startAtLevel(2);
    const struct {
        const char* item;
        std::string before;  // keys, then chords as {S} {U}: see play below
        std::string menuKeys;
        std::vector<std::string> toldStarts;
        bool backToFirst;  // the last line's screen is the first's
    } cases[] = {
        {"Continue", cell + "om-", "1", {}, false},
        {"Save into a new slot", cell + "om-", "2{Enter}", {"ulozeno: "}, false},
        {"Save over a slot",
         cell + "^S" + "om-",
         "2{Down}{Enter}",
         {"ulozeno: ", "ulozeno do pozice"},
         false},
        {"Load a slot",
         cell + "^S" + "or-sv-",
         "3{Enter}{Enter}",
         {"ulozeno: ", "nahrano: "},
         true},
        {"Undo", cell + "om-", "4", {"vzato zpet: "}, false},
        {"Redo", cell + "om-^S^U", "5", {"ulozeno: ", "vzato zpet: ", "znovu: "}, true},
        {"Restart the level",
         courtyard + "^S" + "-vb.R.",
         "6",
         {"ulozeno: ", "uroven zacina znovu: "},
         true},
        {"Keys, and back", cell, "9{Esc}1", {}, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder_);
        Keyboard keys;
        Screen screen;
        // "^X" in `before` is the chord Ctrl+X.
        std::string pending;
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            if (c.before[i] == '^') {
                keys.type(pending);
                pending.clear();
                keys.press(c.before[++i], 2 * pc::kSecond);
            } else {
                pending += c.before[i];
            }
        }
        keys.type(pending);
        keys.type("{F1}" + c.menuKeys);
        keys.type("", 0);
        const pc::Outcome o = play(keys, screen);
        EXPECT_TRUE(o.inputExhausted) << c.item << ": " << o.report;
        ASSERT_EQ(screen.told.size(), c.toldStarts.size()) << c.item;
        for (std::size_t i = 0; i < c.toldStarts.size(); ++i)
            EXPECT_TRUE(startsWith(screen.told[i], c.toldStarts[i]))
                << c.item << ": " << screen.told[i];
        if (c.backToFirst) {
            EXPECT_TRUE(screen.seen.back() == screen.seen.front()) << c.item;
        }
        ASSERT_FALSE(screen.pages.empty()) << c.item;
        EXPECT_EQ(screen.pages.front().lines.size(), 11u) << c.item;
    }
}

// Share, the last line (above the first), gives the front-end the game so far as a save that
// loads back to the screen it was shared on.
TEST_F(Menu, ShareGivesTheGameSoFarAsASaveThatLoads) {
    Keyboard keys;
    Screen screen;
    keys.type(scene_keys::startAtLevel(1) + "om-" + "{F1}{Up}{Enter}");
    keys.type("", 0);
    const pc::Outcome o = play(keys, screen);
    EXPECT_TRUE(o.inputExhausted) << o.report;
    EXPECT_EQ(screen.told, std::vector<std::string>{});
    ASSERT_EQ(screen.shared.size(), 1u);
    const frontends::keylog::LoadedLog log =
        frontends::keylog::parseLog(screen.shared[0], "the shared log", true);
    ASSERT_EQ(log.error, "");
    ASSERT_TRUE(log.plan.check.has_value());
    EXPECT_EQ(frontends::keylog::proveLoads(log), "");
}

// While the menu is open the game stands still: no emulated time passes, nothing of the machine
// changes, whatever is typed; closed, the game goes on from the very moment it opened.
TEST_F(Menu, TheGamePausesWhileItIsOpen) {
    Keyboard keys;
    Screen screen;
    keys.type(scene_keys::startAtLevel(1) + "o");  // a menu of the cell, open
    keys.type("{F1}");
    keys.type("{Down}{Down}abc{Up}", 3 * pc::kSecond);
    keys.type("{Esc}", 5 * pc::kSecond);
    keys.type("m-", 1 * pc::kSecond);
    keys.type("", 0);
    play(keys, screen);
    ASSERT_EQ(screen.menuMoments.size(), 2u);
    EXPECT_EQ(screen.menuMoments[0].first, screen.menuMoments[1].first);
    EXPECT_TRUE(screen.menuMoments[0].second == screen.menuMoments[1].second);
    // The keys typed into the menu never reached the game: "m" still answers the cell's menu.
    EXPECT_EQ(screen.pages.back().selected, 1);
    EXPECT_FALSE(zarn::mrtvy);
}

// A slot can be renamed and deleted from the menu; the list is newest first and says where each
// one was made.
TEST_F(Menu, SlotsAreRenamedAndDeleted) {
    Keyboard keys;
    Screen screen;
    saveTwice(keys, scene_keys::startAtLevel(2), "-vb.R.");
    // The newest slot, renamed "u stromu"; then the older one deleted.
    keys.type("{F1}3{Enter}2{Backspace}u stromu{Enter}{Esc}{Down}{Enter}31{Esc}{Esc}");
    keys.type("", 0);
    play(keys, screen);
    const auto list = slots();
    ASSERT_EQ(list.size(), 2u);  // the one left, and the autosave of the game's end
    const auto named =
        std::find_if(list.begin(), list.end(), [](const auto& s) { return !s.shown.autosave; });
    ASSERT_NE(named, list.end());
    EXPECT_EQ(named->shown.name, "u stromu");
    EXPECT_EQ(named->shown.level, 2);
    EXPECT_FALSE(named->shown.place.empty());
    EXPECT_NE(frontends::listSaves().find("\"u stromu\""), std::string::npos);
}

// zarn2 --saves lists the slots as the menu does, newest first, a line each (number, date, level,
// place, the name); --resume N plays slot N of that list, and a number past it is refused.
TEST_F(Menu, TheSavesOptionListsTheSlotsAndResumeTakesOneByItsNumber) {
    Keyboard keys;
    Screen screen;
    saveTwice(keys, scene_keys::startAtLevel(2), "-vb.R.");
    keys.type("{F1}3{Enter}2{Backspace}u stromu{Enter}{Esc}{Esc}{Esc}");  // the newest, named
    keys.type("", 0);
    play(keys, screen);
    const auto list = slots();
    ASSERT_EQ(list.size(), 3u);  // the two saves and the autosave of the game's end
    const testing_support::CommandResult listed =
        testing_support::zarn2("--saves", "XDG_DATA_HOME=" + folder_.string());
    EXPECT_EQ(listed.status, 0) << listed.out;
    std::istringstream lines(listed.out);
    std::vector<std::string> line(3);
    for (std::string& l : line) std::getline(lines, l);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(startsWith(line[i], std::to_string(i + 1) + "  " + list[i].shown.made +
                                            "  uroven 2  " + list[i].shown.place))
            << line[i];
    }
    EXPECT_NE(line[list[0].shown.autosave ? 1 : 0].find("\"u stromu\""), std::string::npos)
        << listed.out;

    for (std::size_t n = 1; n <= 3; ++n) {
        frontends::Options o;
        o.resume = std::to_string(n);
        frontends::StartLog start;
        EXPECT_EQ(frontends::openStartLog(o, start), "") << n;
        EXPECT_EQ(start.where, list[n - 1].where) << n;
    }
    frontends::Options past;
    past.resume = "4";
    frontends::StartLog none;
    EXPECT_EQ(frontends::openStartLog(past, none), "there is no slot 4 (zarn2 --saves lists 3)");
}

// A screen that keeps the thumbnail of the last key wait, and of the one at each line told.
class Pictured : public Screen {
  public:
    void keyWanted(const pc::Machine& m, bool poll) override {
        Screen::keyWanted(m, poll);
        if (!poll) lastThumbnail = frontends::thumbnailOf(m);
    }
    void tell(const std::string& line) override {
        Screen::tell(line);
        atTold.push_back(lastThumbnail);
    }
    render::Picture lastThumbnail;
    std::vector<render::Picture> atTold;
};

// Each slot keeps a thumbnail of its moment beside it, which the list names: a save's of the
// screen it was made on, the autosave's of the screen the game was left at. A slot whose
// thumbnail could not be kept (as an older save, made before there were any) lists all the same.
TEST_F(Menu, EachSlotKeepsAThumbnailOfItsMoment) {
    const std::filesystem::path saves = folder_ / "zarn2";
    std::filesystem::create_directories(saves / "save-0002.png");  // a folder: no file there
    Keyboard keys;
    Pictured screen;
    saveTwice(keys, scene_keys::startAtLevel(1), "om-ov");
    keys.type("", 0);
    play(keys, screen);
    ASSERT_EQ(screen.told.size(), 2u);
    ASSERT_FALSE(screen.atTold[0] == screen.lastThumbnail) << "the moments do not differ";

    std::map<std::string, std::string> pictures;
    for (const auto& s : frontends::keylog::SaveFolder(saves.string(), render::encodePng).slots())
        pictures[std::filesystem::path(s.where).filename().string()] = s.shown.picture;
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures["save-0002.zlog"], "");
    const struct {
        const char* slot;
        const render::Picture& moment;
    } kept[] = {{"save-0001.zlog", screen.atTold[0]}, {"autosave.zlog", screen.lastThumbnail}};
    for (const auto& k : kept) {
        ASSERT_FALSE(pictures[k.slot].empty()) << k.slot;
        render::Picture p;
        ASSERT_EQ(render::readPng(pictures[k.slot], p), "") << k.slot;
        EXPECT_TRUE(p == k.moment) << k.slot;
    }
    // Deleted with its slot.
    const auto first = frontends::keylog::SaveFolder(saves.string(), render::encodePng).slots();
    const auto one = std::find_if(first.begin(), first.end(), [](const auto& s) {
        return s.where.ends_with("save-0001.zlog");
    });
    ASSERT_NE(one, first.end());
    EXPECT_EQ(frontends::keylog::SaveFolder(saves.string()).remove(*one), "");
    EXPECT_FALSE(std::filesystem::exists(saves / "save-0001.png"));
}

// Every way a game ends or is left keeps it as the autosave, and --continue plays on from the
// very screen where it was left: the game's quit, the end after death, the window closed, the
// end of input (a hang-up and SIGTERM end the input the same way).
TEST_F(Menu, ContinuePlaysOnFromWhereEachEndLeftTheGame) {
    const std::string cell = scene_keys::startAtLevel(1);
    const struct {
        const char* end;
        std::string keys;
        bool close;
    } cases[] = {
        {"the quit screen's A", cell + "qa", false},
        {"the menu's Quit", cell + "o{F1}0", false},
        {"the key on the death screen", cell + "z-{Enter}", false},
        {"the window closed", cell + "om", true},
        {"the end of input", cell + "or", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder_);
        Keyboard keys;
        Screen screen;
        keys.type(c.keys);
        if (c.close) keys.closeTheWindow();
        keys.type("", 0);
        play(keys, screen);
        ASSERT_TRUE(screen.lastWait) << c.end;
        const Seen left = *screen.lastWait;

        frontends::Options o;
        o.continueLast = true;
        frontends::StartLog start;
        ASSERT_EQ(frontends::openStartLog(o, start), "") << c.end;
        Keyboard idle;
        Screen again;
        play(idle, again, o, start);
        ASSERT_TRUE(again.lastWait) << c.end;
        EXPECT_TRUE(*again.lastWait == left) << c.end;
    }
}

// On the death screen the way back is told outside the game's screen, and taken: Ctrl+U.
TEST_F(Menu, TheDeathScreenTellsTheWayBack) {
    Keyboard keys;
    Screen screen;
    keys.type(scene_keys::startAtLevel(1) + "z-");
    keys.press('U', 2 * pc::kSecond);
    keys.type("", 0);
    play(keys, screen);
    ASSERT_GE(screen.hints.size(), 2u);
    EXPECT_TRUE(startsWith(screen.hints[0], "Ctrl+U")) << screen.hints[0];
    EXPECT_EQ(screen.hints[1], "");  // gone once the death is taken back
    EXPECT_FALSE(zarn::mrtvy);
}

// Redo after three undos lands where the game was; a key played after an undo ends the redo.
TEST_F(Menu, RedoGoesForwardAlongTheUndoneKeysUntilANewKeyIsPlayed) {
    Keyboard keys;
    Screen screen;
    keys.type(scene_keys::startAtLevel(1) + "om-ov-");
    keys.press('S', 2 * pc::kSecond);
    for (int i = 0; i < 3; ++i) keys.press('U');
    for (int i = 0; i < 3; ++i) keys.press('Y');
    keys.press('U');
    keys.type("o");  // a new key: the undone branch is gone
    keys.press('Y');
    keys.type("", 0);
    play(keys, screen);
    ASSERT_EQ(screen.told.size(), 9u);
    for (int i = 4; i < 7; ++i)
        EXPECT_TRUE(startsWith(screen.told[static_cast<std::size_t>(i)], "znovu: ")) << i;
    EXPECT_TRUE(screen.seen[6] == screen.seen[0]) << "the third redo is not where the save was";
    EXPECT_EQ(screen.told[8], "neni co hrat znovu");
}

// A load with nothing to load says so in a player's words, not the system's.
TEST_F(Menu, ALoadWithNoQuickSaveSaysSo) {
    Keyboard keys;
    Screen screen;
    keys.type(scene_keys::startAtLevel(1));
    keys.press('O');
    keys.type("", 0);
    play(keys, screen);
    EXPECT_EQ(screen.told, std::vector<std::string>{
                               "nelze nahrat: zatim tu neni rychla pozice (udela ji Ctrl+S)"});
}

// A fresh start that finds the last game kept says once how to bring it back.
TEST_F(Menu, AFreshStartOffersTheLastGame) {
    keepLastGame_ = true;
    Keyboard first;
    Screen screen;
    first.type(scene_keys::startAtLevel(1));
    play(first, screen);
    EXPECT_TRUE(screen.told.empty());
    Keyboard second;
    Screen later;
    second.type("{Enter}");
    play(second, later);
    ASSERT_EQ(later.told.size(), 1u);
    EXPECT_NE(later.told[0].find("--continue"), std::string::npos);
}

// One table of chords: no two share a letter, none is the repeat key's, and none is a letter a
// browser keeps for itself (a new tab, a new window, closing the tab).
TEST(Chords, EachLetterIsOneChord) {
    std::set<char> letters{frontends::keylog::kRepeatLetter, 'N', 'T', 'W'};
    for (const frontends::keylog::Chord& c : frontends::keylog::kChords)
        EXPECT_TRUE(letters.insert(c.letter).second) << c.letter;
}

}  // namespace
