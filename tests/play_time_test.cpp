// --time: a run's emulated play time, the same on every machine: a key log's {end T}, else the
// moment the game ended.
#include "frontends/common/play_time.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "frontends/common/run_game.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "lang/catalogue.h"
#include "tests/scratch_folder.h"
#include "whole_game.h"

namespace {

using testing_support::runZarn2;

// The walkthrough as a key log, a key every two seconds of emulated time (longer than any scene
// between two of its key waits), as a person plays it.
std::string walkLog(pc::Nanos end) {
    std::vector<frontends::ScriptKey> keys = frontends::parseKeys(whole_game::startingAt(1)).keys;
    pc::Nanos at = 0;
    for (frontends::ScriptKey& k : keys) k.at = at += 2'000 * pc::kMilli;
    return frontends::formatLog({1, std::nullopt, 0, "cs"}, keys, end);
}

std::string timeLine(pc::Nanos t) {
    return frontends::formatPlayTime(t) + " (" + std::to_string(t) + " ns)\n";
}

std::string writeFile(const testing_support::ScratchFolder& folder, const std::string& name,
                      const std::string& text) {
    const std::string path = (folder.path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

TEST(PlayTime, IsWrittenAsHoursMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(frontends::formatPlayTime(0), "0:00:00.000");
    EXPECT_EQ(frontends::formatPlayTime(754'567'999'999), "0:12:34.567");
    EXPECT_EQ(frontends::formatPlayTime(3'723'004'000'000), "1:02:03.004");
    EXPECT_EQ(frontends::formatPlayTime(100 * 3'600'000'000'000), "100:00:00.000");
}

// A person is told the play time when the game ended as a game ends, won or quit; not when it
// was broken off, failed or lost its input.
TEST(PlayTime, IsToldAtAGamesOwnEndOnly) {
    const pc::Nanos t = 3'723'004'000'000;
    EXPECT_EQ(frontends::playTimeNotice({frontends::kGameEnded, false, "", t}),
              "Cas hry: 1:02:03.004");
    for (const frontends::GameEnd& end : {frontends::GameEnd{frontends::kGameEnded, true, "", t},
                                          frontends::GameEnd{frontends::kCtrlBreak, false, "", t},
                                          frontends::GameEnd{101, false, "Runtime error", t}})
        EXPECT_EQ(frontends::playTimeNotice(end), "") << end.status;
    ASSERT_TRUE(lang::choose("en"));
    EXPECT_EQ(frontends::playTimeNotice({frontends::kGameEnded, false, "", t}),
              "Play time: 1:02:03.004");
    lang::choose(lang::kCzech);
}

// A walkthrough's log with its {end T} gives T; the same log without it gives the moment the
// game ended, which is where a log closes at the game's end.
TEST(PlayTime, IsTheLogsEndOrTheMomentTheGameEnded) {
    const testing_support::ScratchFolder folder;
    const frontends::Played played = frontends::play(walkLog(-1));
    ASSERT_EQ(played.status, 0) << played.report;
    const pc::Nanos end = played.emulated + 5 * pc::kMilli;
    for (const auto& [name, logEnd, shown] :
         {std::tuple{"closed.zlog", end, end},
          std::tuple{"open.zlog", pc::Nanos{-1}, played.emulated}}) {
        const std::string path = writeFile(folder, name, walkLog(logEnd));
        const testing_support::ChildResult r =
            runZarn2({"--headless", "--keys-file", path, "--time"});
        EXPECT_EQ(r.status, 0) << name << ": " << r.out;
        EXPECT_EQ(r.out, timeLine(shown)) << name;
    }
}

// A bad keys file is refused in one line before the game starts, and no time is printed.
TEST(PlayTime, ABadFileIsRefusedInOneLine) {
    const testing_support::ScratchFolder folder;
    const std::string bad = writeFile(folder, "bad.zlog", "{log 1 seed 0}\n{at 10}x{Bogus}\n");
    const testing_support::ChildResult r = runZarn2({"--headless", "--keys-file", bad, "--time"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zarn2: bad keys in " + bad + ": line 2: unknown key {Bogus}\n");
    const testing_support::ChildResult missing =
        runZarn2({"--headless", "--keys-file", (folder.path() / "none").string(), "--time"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "zarn2: cannot read the keys file " + (folder.path() / "none").string() +
                               ": No such file or directory\n");
}
