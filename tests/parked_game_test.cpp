// Games on stacks of their own: a fiber stops where it suspends and is taken up again, and a
// game replayed from a log parks where live play would take over, its globals and machine its
// own, to be played on later or given up.
#include "frontends/keylog/parked_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/game_place.h"
#include "frontends/keylog/fiber.h"
#include "frontends/keylog/key_log.h"
#include "frontends/keylog/key_script.h"
#include "game/globals.h"
#include "lang/catalogue.h"
#include "pc/halt.h"
#include "scene_keys.h"
#include "screen_rows.h"

namespace {

using frontends::keylog::Fiber;
using frontends::keylog::ParkedGame;
using frontends::keylog::ReplayPlan;

// The steps of a body that suspends twice, in the order they ran, with a fiber resumed from
// inside another one: each suspend goes back to the resume that ran it.
TEST(Fiber, ResumesWhereItSuspendedAndItsThrowComesOutOfTheResume) {
    std::string steps;
    Fiber inner([&] {
        steps += "i1 ";
        inner.suspend();
        steps += "i2 ";
    });
    Fiber own([&] {
        steps += "a ";
        own.suspend();
        steps += "b ";
        own.suspend();
        throw std::string("c");
    });
    Fiber nesting([&] {
        steps += "n1 ";
        inner.resume();
        steps += "n2 ";
        inner.resume();
        steps += "n3";
    });
    own.resume();
    steps += "| ";
    own.resume();
    steps += "| ";
    EXPECT_FALSE(own.finished());
    try {
        own.resume();
        ADD_FAILURE() << "the body's throw did not come out";
    } catch (const std::string& thrown) {
        steps += thrown + " ";
    }
    EXPECT_TRUE(own.finished());
    nesting.resume();
    EXPECT_EQ(steps, "a | b | c n1 i1 n2 i2 n3");
    EXPECT_TRUE(inner.finished() && nesting.finished());
}

// Keys of `script`, one every 300 ms from the first second on, as a log has them.
ReplayPlan planOf(const std::string& script) {
    std::vector<frontends::ScriptKey> keys = frontends::parseKeys(script).keys;
    pc::Nanos at = pc::kSecond;
    for (frontends::ScriptKey& k : keys) k.at = at += 300 * pc::kMilli;
    return {{1, 4'523'100, {}}, keys, at, std::nullopt};
}

std::shared_ptr<ParkedGame> park(const ReplayPlan& plan, std::string& error) {
    std::shared_ptr<ParkedGame> game = ParkedGame::replaying(plan);
    const std::string_view why = game->replayToEnd();
    if (why.empty()) return game;
    error = lang::message(why);
    return nullptr;
}

// What the game shows and knows at its first wait for a key once it plays on; then it is ended.
struct Looker : pc::Host {
    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        if (deadline != pc::kForever || !wakeOnKey) {
            port.runTo(deadline);
            return;
        }
        heading = testing_support::row(m, 1);
        level = frontends::levelNow();
        throw pc::ProgramHalt{0, {}};
    }
    std::string heading;
    int level = -1;
};

// Two games parked at once, in two levels, each at the state a straight replay of its log
// reaches; each plays on as itself while the caller's globals stay as they were; a third is
// given up unplayed; a log that does not come back to its check parks nothing.
TEST(ParkedGame, GamesParkedAtOnceKeepTheirOwnStateAndPlayOnAsThemselves) {
    const ReplayPlan cellPlan = planOf(scene_keys::startAtLevel(1) + "om-");
    const ReplayPlan yardPlan = planOf(scene_keys::startAtLevel(2) + "-vb.R.");
    zarn::pozice = 9;
    std::string error;
    std::shared_ptr<ParkedGame> cell = park(cellPlan, error);
    ASSERT_TRUE(cell) << error;
    std::shared_ptr<ParkedGame> yard = park(yardPlan, error);
    ASSERT_TRUE(yard) << error;
    { std::shared_ptr<ParkedGame> givenUp = park(cellPlan, error); }
    EXPECT_EQ(zarn::pozice, 9);

    for (auto [game, plan] : {std::pair{cell.get(), cellPlan}, std::pair{yard.get(), yardPlan}}) {
        plan.check = frontends::keylog::stateCheck(game->machine());
        EXPECT_EQ(frontends::keylog::verifyReplay(plan), "");
    }
    Looker inYard, inCell;
    EXPECT_EQ(yard->playOn(inYard).status, 0);
    EXPECT_EQ(cell->playOn(inCell).status, 0);
    EXPECT_EQ(inCell.heading, "VEZENI");
    EXPECT_EQ(inCell.level, 1);
    EXPECT_EQ(inYard.heading, "NADVORI");
    EXPECT_EQ(inYard.level, 2);

    ReplayPlan wrong = cellPlan;
    wrong.check = 12345;
    EXPECT_FALSE(park(wrong, error));
    EXPECT_EQ(error, frontends::keylog::verifyReplay(wrong));
    EXPECT_NE(error, "");
}

}  // namespace
