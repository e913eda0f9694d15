// The key log that saving, loading, undoing and replaying stand on: its language, and a person's
// game through a session, with saves loaded and steps undone.
#include "frontends/keylog/key_log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "child_process.h"
#include "frontends/common/menu.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "frontends/keylog/parked_game.h"
#include "frontends/keylog/save_files.h"
#include "frontends/keylog/session.h"
#include "frontends/keylog/timed_keys.h"
#include "frontends/options.h"
#include "game/globals.h"
#include "game/zarn2.h"
#include "lang/catalogue.h"
#include "pc/costs.h"
#include "pc/dos_file.h"
#include "pc/halt.h"
#include "pc/program.h"
#include "scene_keys.h"
#include "scenes/matrix.h"
#include "screen_rows.h"
#include "tests/scratch_folder.h"
#include "whole_game.h"

namespace {

using frontends::ScriptKey;
using frontends::keylog::Ask;

TEST(KeyLog, ALogReadsBackAsItWasWritten) {
    const std::vector<ScriptKey> keys = {{{'a'}, false, -1, 5},
                                         {{0, 0x50}, false, -1, 5},
                                         {{}, true, -1, 1'000'000'007},
                                         {{'{'}, false, -1, 2'000'000'000},
                                         {{10}, false, -1, 2'000'000'000},
                                         {{0xE9}, false, -1, 2'000'000'001}};
    const std::string text =
        frontends::formatLog({1, 4'523'100, {}, "en"}, keys, 3'000'000'000, 0xabcdef);
    EXPECT_EQ(text,
              "{log 1 clock 4523100 lang en}\n{at 5}a{Down}\n{at 1000000007}{Break}\n"
              "{at 2000000000}{{{#10}\n{at 2000000001}{#233}\n"
              "{end 3000000000 check 0000000000abcdef}\n");
    const frontends::KeyScript back = frontends::parseKeys(text);
    ASSERT_EQ(back.error, "");
    ASSERT_TRUE(back.log && back.log->clockAtStart);
    EXPECT_EQ(*back.log->clockAtStart, 4'523'100u);
    EXPECT_EQ(back.log->language, "en");
    EXPECT_EQ(back.end, 3'000'000'000);
    EXPECT_EQ(back.endCheck, 0xabcdefu);
    ASSERT_EQ(back.keys.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(back.keys[i].bytes, keys[i].bytes) << i;
        EXPECT_EQ(back.keys[i].at, keys[i].at) << i;
        EXPECT_EQ(back.keys[i].ctrlBreak, keys[i].ctrlBreak) << i;
    }
    // A log of the time before logs named their language was played in Czech.
    const frontends::KeyScript older = frontends::parseKeys("{log 1 seed 7}\n{at 0}x\n");
    EXPECT_EQ(older.log->seed, 7u);
    EXPECT_EQ(older.log->language, "cs");
    // A language this zarn2 lacks is still a log: it plays the same game here.
    EXPECT_EQ(frontends::parseKeys("{log 1 seed 7 lang pt_BR}\n").log->language, "pt_BR");
}

TEST(KeyLog, ABadLogSaysWhereItIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{log 2 clock 1}\n", "line 1: a log of format version 2; this zarn2 reads version 1"},
        {"{log one}\n", "line 1: not a key log header"},
        {"{log 1 clock 1 lang e;n}\n", "line 1: 'e;n' is not a language's code"},
        {"{log 1 clock 1}\nx", "line 2: a key before the first {at}"},
        {"{log 1 clock 1}\n{at 9}x\n{at 8}y", "line 3: time 8 goes back before 9"},
        {"{log 1 clock 1}\n{at 9}x\n{wait 5}y", "line 3: {wait} cannot be mixed with {at}"},
        {"{log 1 clock 1}\n{at 9}x\n{end 10}\n{at 11}y", "line 4: nothing may follow {end}"},
        {"{log 1 clock 1}\n{at 9}x\n{end 10 checksum 5}", "line 3: {end T} may only add"},
        {"{log 1 clock 1}\n{at 9}{Bogus}", "line 2: unknown key {Bogus}"},
        {"{log 1 clock 1}\n{at 9}{#256}", "line 2: {#N} needs a byte"},
        {"{log 1 clock 1}\n{at 12", "line 2: the log stops inside a '{': it was cut short"},
        // Times the emulated clock cannot reach (it would overflow on the way).
        {"{log 1 clock 1}\n{at 9223372036854775000}x",
         "line 2: time 9223372036854775000 is later than the emulated clock can reach"},
        {"{log 1 clock 1}\n{at 9}x\n{end 3155760000000000001}",
         "line 3: time 3155760000000000001 is later than the emulated clock can reach"},
        {"x{at 5}y", "{at} cannot follow keys without a time"},
    };
    for (const auto& c : cases) {
        const std::string error = frontends::parseKeys(c.text).error;
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
    std::string waits;  // 24 days each, more than a century in all
    for (int i = 0; i < 1600; ++i) waits += "{wait 2000000000}x";
    EXPECT_EQ(frontends::parseKeys(waits).error.rfind("the waits add up to more than", 0), 0u);
    // A log of more keys than a person plays (16 MiB of them took 3.5 GB of memory).
    const std::string many =
        "{log 1 clock 1}\n{at 0}" + std::string(frontends::kMaxLogKeys + 1, 'x');
    EXPECT_EQ(frontends::parseKeys(many).error,
              "line 2: more than 1048576 keys, more than any game a person plays");
}

// Timed keys arrive at their moment whether the game looks or not: typed ahead into the title's
// animation, the Enter that ends it is there when the game first asks.
TEST(KeyLog, TimedKeysAreTypedAheadIntoABusyGame) {
    const frontends::Played looked = frontends::play("{Enter}", 1);
    const frontends::Played ahead = frontends::play("{at 50000000}{Enter}", 1);
    EXPECT_EQ(ahead.reads, 1);
    EXPECT_EQ(ahead.transcript, looked.transcript);
    const frontends::Played late = frontends::play("{at 5000000000}{Enter}", 1);
    EXPECT_EQ(late.transcript.rfind("--- read 1, mode 13h, t=50", 0), 0u)
        << late.transcript.substr(0, 40);
}

// A replay's budget is the emulated time it replays, not the time it takes nor how often the
// game waits: a log replays to its end with a budget of its length and is refused at once with
// one a moment shorter, on any machine. The memory noise looks for a key some 50,000 times an
// emulated second: 22 minutes of it (more than 2^26 waits, which were once the budget) replay.
TEST(KeyLog, AReplaysBudgetIsTheEmulatedTimeItReplays) {
    struct Budgeted : pc::Host {
        Budgeted(const frontends::keylog::ReplayPlan& plan, pc::Nanos longest)
            : replay(plan, {}, longest) {}
        void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
            ++waits;
            if (!replay.wait(port, deadline, wakeOnKey)) throw pc::ProgramHalt{0, {}};
        }
        frontends::keylog::Replay replay;
        long long waits = 0;
    };
    struct Replayed {
        long long waits;
        std::string why;
    };
    auto replay = [](const frontends::keylog::ReplayPlan& plan, pc::Nanos longest,
                     void (*program)()) {
        pc::Machine m(frontends::keylog::powerOnOf(plan.header));
        Budgeted host(plan, longest);
        try {
            pc::runProgram(m, host, program);
        } catch (const frontends::keylog::ReplayFailed& f) {
            return Replayed{host.waits, std::string(f.reason)};
        }
        return Replayed{host.waits, {}};
    };
    const frontends::keylog::ReplayPlan logo{{1, 7, {}}, {}, 300 * pc::kSecond, std::nullopt};
    const Replayed whole = replay(logo, logo.until, zarn::zarn2);
    EXPECT_EQ(whole.why, "");
    EXPECT_GT(whole.waits, 300 * 70);  // a wait for every frame
    const Replayed refused = replay(logo, logo.until - 1, zarn::zarn2);
    EXPECT_EQ(refused.why, "zaznam by se prehraval prilis dlouho");
    EXPECT_EQ(refused.waits, 1);

    const frontends::keylog::ReplayPlan noise{{}, {}, 22 * 60 * pc::kSecond, std::nullopt};
    const Replayed polled = replay(noise, frontends::keylog::Replay::kLongestReplay, [] {
        pc::Assign(zarn::stdout, "");
        pc::Rewrite(zarn::stdout);
        zarn::progProg();
    });
    EXPECT_EQ(polled.why, "");
    EXPECT_GT(polled.waits, 1LL << 26);
}

// A person at the keyboard, in emulated time: each press comes `after` the previous one went in,
// whether the game is waiting or busy; a chord asks the session instead of typing.
class ScriptedPerson : public frontends::keylog::LiveClock {
  public:
    struct Press {
        pc::Nanos after;
        ScriptKey key;
        std::optional<Ask> ask;
        std::string language;  // the menu's choice of a language, when not empty
    };

    void type(const std::string& keys, pc::Nanos gap = 300 * pc::kMilli) {
        for (ScriptKey& k : frontends::parseKeys(keys).keys)
            presses_.push_back({gap, k, std::nullopt, {}});
    }
    void chord(Ask a, pc::Nanos after = 100 * pc::kMilli) {
        presses_.push_back({after, {}, a, {}});
    }
    void chooseLanguage(std::string code) {
        presses_.push_back({100 * pc::kMilli, {}, std::nullopt, std::move(code)});
    }

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        // At a wait for a key, the person thinks for as long as the session has work.
        if (wakeOnKey && deadline == pc::kForever && !pc::inputWaiting(m))
            while (idleWork(m)) {
            }
        if (std::exchange(pending_, false)) {
            shown.push_back(frontends::keylog::stateCheck(m));
            headings.push_back(testing_support::row(m, 1));
        }
        while (next_ < presses_.size() && base_ + presses_[next_].after <= deadline) {
            if (keysAtKeyWaitsOnly && !wakeOnKey && !presses_[next_].ask &&
                presses_[next_].language.empty())
                break;
            const Press& p = presses_[next_++];
            port.runTo(base_ + p.after);
            base_ = m.now;
            if (p.ask || !p.language.empty()) {
                if (p.ask)
                    session->ask(*p.ask);
                else
                    session->switchLanguage(p.language);
                return;
            }
            frontends::typeKey(port, p.key);
            if (wakeOnKey) return;
        }
        if (wakeOnKey && deadline == pc::kForever) throw pc::InputExhausted{"the person left"};
        if (deadline != pc::kForever) port.runTo(deadline);
    }
    void resync(const pc::Machine& m) override { base_ = m.now; }
    // Looked at as a long load goes on, as the real-time clock looks: a person whose keys have
    // all gone in has left, and his input's end ends the game there, as at a key wait.
    void loading(const std::string& line) override {
        if (!line.empty()) tell(line);
        if (next_ >= presses_.size()) throw pc::InputExhausted{"the person left"};
    }
    void tell(const std::string& line) override {
        told.push_back(line);
        apart.push_back(session->gamesApart());
        pending_ = true;
    }
    // Each time the menu opens, the next of `menus` is typed into it (then Esc, which closes it).
    std::vector<frontends::keylog::MenuKey> menuKeys(pc::Port& /*port*/) override {
        if (menuOpened_ >= menus.size()) return {{frontends::menu::kEsc}};
        std::vector<frontends::keylog::MenuKey> keys;
        for (const ScriptKey& k : frontends::parseKeys(menus[menuOpened_++]).keys)
            keys.push_back(k.bytes);
        return keys;
    }

    frontends::keylog::Session* session = nullptr;
    // A key comes only when the game waits for one, as the real-time clock's does that came in a
    // wait over before it began: typed the moment the wait for it begins.
    bool keysAtKeyWaitsOnly = false;
    std::vector<std::string> told;
    std::vector<std::uint64_t> shown;   // the machine's state right after each line told
    std::vector<std::string> headings;  // and the screen's first row then
    std::vector<std::size_t> apart;     // and the games the session kept apart then
    std::vector<std::string> menus;     // the keys typed into the menu, each time it opens

  private:
    std::vector<Press> presses_;
    std::size_t next_ = 0;
    std::size_t menuOpened_ = 0;
    pc::Nanos base_ = 0;
    bool pending_ = false;
};

class SessionTest : public testing::Test {
  protected:
    // A folder of the test's own for its saves, made before the session that keeps them there.
    static std::filesystem::path freshFolder() {
        const std::filesystem::path f =
            std::filesystem::temp_directory_path() /
            ("zarn2-saves-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }
    void SetUp() override { person.session = &session; }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    pc::Outcome play() { return session.run(machine, pc::PowerOn{4'523'100, std::nullopt}); }
    std::string quickSave() const {
        std::ifstream in(folder_ / frontends::keylog::kQuickSlot);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path folder_ = freshFolder();
    std::unique_ptr<pc::Machine> machine;
    ScriptedPerson person;
    frontends::keylog::Session session{
        person,
        {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
};

// A save resumed whose proof had not ended when the front-end opened (hours on an animated
// screen) is replayed on by the session first, which says how far it has come and then that it
// loaded, and plays on from its screen; one that does not come back to its screen ends the game
// with the command line's status and its line.
TEST_F(SessionTest, AResumeProvedInPartReplaysOnSayingThatItIsLoading) {
    frontends::keylog::ReplayPlan logo{{1, 7, {}}, {}, 300 * pc::kSecond, std::nullopt};
    const std::shared_ptr<frontends::keylog::ParkedGame> whole =
        frontends::keylog::ParkedGame::replaying(logo);
    ASSERT_EQ(whole->replayToEnd(), "");
    logo.check = frontends::keylog::stateCheck(whole->machine());
    // A proof stopped by its time, which it took.
    auto begun = [](const frontends::keylog::ReplayPlan& plan) {
        auto game = frontends::keylog::ParkedGame::replaying(plan);
        EXPECT_FALSE(game->replayOn(std::chrono::steady_clock::now()));
        std::this_thread::sleep_for(frontends::keylog::Replay::kProgressEvery);
        return game;
    };
    session.startFrom(logo, false, "logo.zlog", begun(logo));
    person.chord(Ask::Quit, pc::kSecond);
    EXPECT_EQ(play().status, 0);
    ASSERT_GE(person.told.size(), 2u);
    EXPECT_EQ(person.told.front().rfind("nahravam: ", 0), 0u) << person.told.front();
    EXPECT_EQ(person.told.back(), "nahrano");
    EXPECT_GE(machine->now, logo.until);

    frontends::keylog::ReplayPlan wrong = logo;
    wrong.check = *logo.check + 1;
    ScriptedPerson p;
    frontends::keylog::Session s{p, {nullptr, std::nullopt, {}}};
    p.session = &s;
    p.chord(Ask::Quit);  // still there as it loads
    s.startFrom(wrong, false, "logo.zlog", begun(wrong), 2);
    const pc::Outcome refused = s.run(machine, pc::PowerOn{4'523'100, std::nullopt});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.report,
              "zarn2: logo.zlog: line 2: the game does not come back to the screen the log was "
              "saved on");
}

// A person who leaves while a long load goes on (his input ends) ends the game there, as he would
// at a key wait: not once the load is done, nor as a load that failed. So for a resume whose
// proof goes on in the session and for a load asked for in the game.
TEST_F(SessionTest, APersonWhoLeavesWhileALoadGoesOnEndsTheGameThere) {
    const frontends::LogHeader logo{1, {}, 7, "cs"};
    const pc::Nanos hour = 3600 * pc::kSecond;
    auto game = frontends::keylog::ParkedGame::replaying({logo, {}, hour, std::nullopt});
    EXPECT_FALSE(game->replayOn(std::chrono::steady_clock::now()));
    std::this_thread::sleep_for(frontends::keylog::Replay::kProgressEvery);
    session.startFrom({logo, {}, hour, std::nullopt}, false, "logo.zlog", std::move(game));
    const pc::Outcome resumed = play();
    EXPECT_TRUE(resumed.inputExhausted) << resumed.status << " " << resumed.report;
    EXPECT_EQ(resumed.report, "the person left");
    ASSERT_EQ(person.told.size(), 1u);
    EXPECT_EQ(person.told[0].rfind("nahravam: ", 0), 0u) << person.told[0];

    std::ofstream(folder_ / frontends::keylog::kQuickSlot) << frontends::formatLog(logo, {}, hour);
    ScriptedPerson p;
    frontends::keylog::Session s{
        p, {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
    p.session = &s;
    p.chord(Ask::Load);
    const pc::Outcome loaded = s.run(machine, pc::PowerOn{4'523'100, std::nullopt});
    EXPECT_TRUE(loaded.inputExhausted) << loaded.status << " " << loaded.report;
    ASSERT_EQ(p.told.size(), 1u) << p.told.back();
    EXPECT_EQ(p.told[0].rfind("nahravam: ", 0), 0u) << p.told[0];
    EXPECT_LT(machine->now, hour);
}

TEST_F(SessionTest, ALoadReturnsToTheScreenOfTheSaveInEveryLevel) {
    const std::string toLevel1 = scene_keys::startAtLevel(1);
    for (const std::string& start : {toLevel1 + "om-ov-", scene_keys::startAtLevel(2) + "-vb.R.",
                                     scene_keys::startAtLevel(3) + "xxTRxSPx"}) {
        ScriptedPerson p;
        frontends::keylog::Session s{
            p,
            {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
        p.session = &s;
        p.type(start);
        p.chord(Ask::Save);
        p.type("o-ov-d");  // on, to somewhere else
        p.chord(Ask::Load);
        EXPECT_EQ(s.run(machine, pc::PowerOn{99, std::nullopt}).inputExhausted, true);
        ASSERT_EQ(p.told.size(), 2u) << start;
        EXPECT_EQ(p.told[0].rfind("ulozeno: ", 0), 0u) << p.told[0];
        EXPECT_EQ(p.told[1], "nahrana rychla pozice");
        EXPECT_EQ(p.shown[1], p.shown[0]) << start;
    }
}

// Runs `body` in a child process whose address space has a few MiB more room than it has now:
// less than one parked game's stack. The child's exit status (`body`'s return).
static int underAnAddressLimit(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::ifstream status("/proc/self/status");
        std::string line;
        rlim_t size = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0) size = std::stoull(line.substr(7)) * 1024;
        const rlimit small{size + (4 << 20), size + (4 << 20)};
        ::setrlimit(RLIMIT_AS, &small);
        std::_Exit(body());
    }
    int w = 0;
    if (child == -1 || ::waitpid(child, &w, 0) != child) return -1;
    return WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
}

// Where the address space has no room for a game's own stack, undos and loads are replayed by
// the session itself and --resume proves its save as where no game can be parked: the game goes
// on, and a refusal is the command line's line, in its language.
TEST_F(SessionTest, WithNoRoomForAParkedGameUndosLoadsAndResumesStillWork) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' run time maps memory of its own as it goes";
#endif
    person.type(scene_keys::startAtLevel(1) + "om-");
    person.chord(Ask::Save);
    person.type("ov-");
    person.chord(Ask::Undo);
    person.chord(Ask::Load);
    person.type("or");
    EXPECT_EQ(underAnAddressLimit([&] {
                  const pc::Outcome o = play();
                  const bool told = person.told.size() == 3 &&
                                    person.told[1] == "vzato zpet: OKNO" &&
                                    person.told[2] == "nahrana rychla pozice";
                  return o.inputExhausted && told ? 0 : 10 + static_cast<int>(person.told.size());
              }),
              0);

    const std::string wrong = (folder_ / "wrong.zlog").string();
    std::ofstream(wrong) << "{log 1 seed 7}\n{end 1000000000 check 1234}\n";
    const frontends::ParseResult parsed =
        frontends::parseOptions({"--plain", "--lang", "en", "--resume", wrong});
    ASSERT_EQ(parsed.error, "");
    frontends::StartLog parked;
    const std::string refused = frontends::openStartLog(parsed.options, parked);
    ASSERT_EQ(refused.rfind(wrong + ": ", 0), 0u) << refused;
    EXPECT_EQ(underAnAddressLimit([&] {
                  frontends::StartLog start;
                  return frontends::openStartLog(parsed.options, start) == refused ? 0 : 1;
              }),
              0);
}

// Each undo takes back one more choice, the second from a game that the first one replayed; a
// load of a save made earlier in the game comes back to it, and an undo from there goes on back.
// The record the session keeps meanwhile is always the log of the game as it stands.
TEST_F(SessionTest, UndosAndLoadsInARowAndTheRecordKeptMeanwhile) {
    const std::string record = (folder_ / "record.zlog").string();
    ScriptedPerson p;
    frontends::keylog::Session s{
        p, {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), record, {}}};
    p.session = &s;
    p.type(scene_keys::startAtLevel(1) + "om-");
    p.chord(Ask::Save);  // shown[0]: the cell, the answer dismissed
    p.type("ov-");
    p.chord(Ask::Undo);  // shown[1]: back in the window's menu
    p.chord(Ask::Undo);  // shown[2]: back on the cell, as saved
    p.type("ov-or");
    p.chord(Ask::Load);  // shown[3]: the save again
    p.chord(Ask::Undo);  // shown[4]: back in the first menu
    p.type("m-or");
    EXPECT_TRUE(s.run(machine, pc::PowerOn{4'523'100, std::nullopt}).inputExhausted);
    ASSERT_EQ(p.told.size(), 5u);
    EXPECT_EQ(p.told[1], "vzato zpet: OKNO");
    EXPECT_EQ(p.told[2], "vzato zpet: VEZENI");
    EXPECT_EQ(p.told[3], "nahrana rychla pozice");
    EXPECT_EQ(p.shown[2], p.shown[0]);
    EXPECT_EQ(p.shown[3], p.shown[0]);
    EXPECT_EQ(p.told[4], "vzato zpet: OKNO");
    EXPECT_NE(p.shown[4], p.shown[0]);

    // The record, grown key by key since the load, is the log of this game: "om-or" after the
    // password, exactly as the log would be written whole.
    const frontends::keylog::LoadedLog kept = frontends::keylog::readLog(record, false);
    ASSERT_EQ(kept.error, "");
    std::ifstream in(record, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              frontends::formatLog(kept.plan.header, kept.plan.keys, kept.plan.until));
    std::string typed;
    for (const ScriptKey& k : kept.plan.keys) typed.append(k.bytes.begin(), k.bytes.end());
    EXPECT_TRUE(typed.ends_with("om-or")) << typed;
    EXPECT_EQ(typed.find("ov"), std::string::npos) << typed;
}

// Runs of undos and as many redos at random moments of random games, and saves each loaded twice
// in a row, answered from the shadows the session keeps where it can: a redo's plan and a save
// carry the check of the game they come back to (a save is proved by a replay before it is kept),
// so a game gone on from a shadow that is not exactly the replayed one, or a moment a replay cannot
// stop at, would fail to load.
TEST_F(SessionTest, RandomUndosAndRedosComeBackToTheCheckedGame) {
    const std::string undone = lang::message("vzato zpet"), redone = lang::message("znovu");
    const std::string loaded = lang::message("nahrana");
    const std::vector<std::string> refused = {lang::message("nelze nahrat: %s", {""}),
                                              lang::message("neulozeno: %s", {""})};
    std::mt19937 random(7);
    const std::string keys = "abcdeghijklmnoprstuvwxyz-.";
    int allUndos = 0, loads = 0;
    for (const int level : {1, 2, 3}) {
        const std::filesystem::path saves = folder_ / std::to_string(level);
        std::filesystem::create_directories(saves);
        ScriptedPerson p;
        frontends::keylog::Session s{
            p, {std::make_shared<frontends::keylog::SaveFolder>(saves.string()), std::nullopt, {}}};
        p.session = &s;
        p.type(scene_keys::startAtLevel(level));
        auto later = [&random] { return (random() % 30) * 100 * pc::kMilli; };
        bool saved = false;
        for (int i = 0; i < 60; ++i) {
            p.type(std::string(1, keys[random() % keys.size()]),
                   (1 + random() % 20) * 100 * pc::kMilli);
            if (random() % 6 == 0) {
                const unsigned run = 1 + random() % 4;
                for (unsigned u = 0; u < run; ++u) p.chord(Ask::Undo, later());
                for (unsigned r = 0; r < run; ++r) p.chord(Ask::Redo, later());
            }
            if (random() % 10 == 0) {
                p.chord(Ask::Save, later());
                saved = true;
            }
            if (saved && random() % 10 == 0) {
                p.chord(Ask::Load, later());
                p.chord(Ask::Load, later());
            }
        }
        s.run(machine, pc::PowerOn{4'523'100, std::nullopt});
        int undos = 0, redos = 0;
        for (const std::string& line : p.told) {
            for (const std::string& no : refused)
                EXPECT_NE(line.rfind(no, 0), 0u) << "level " << level << ": " << line;
            undos += line.rfind(undone, 0) == 0;
            redos += line.rfind(redone, 0) == 0;
            loads += line.rfind(loaded, 0) == 0;
        }
        allUndos += undos;
        EXPECT_EQ(redos, undos) << "level " << level;
    }
    // The floors are seed 7's: its script asks for 66 undos and 36 loads, and 52 and 26 are
    // answered (level 1's random keys soon die, and the game's end leaves the rest unasked). They
    // say the runs went deep enough to mean something; another seed wants floors of its own.
    EXPECT_GE(allUndos, 30);
    EXPECT_GE(loads, 10);
}

// A chord a moment after a key, in the game's answer to it (the password's echo comes after a wait
// of no length at the very moment the key was read): the save is of the screen the player sees
// then, and loads back to it. Saved there at the key's moment, its replay stopped in the wait
// before and refused it.
TEST_F(SessionTest, ASaveInTheSameMomentsWorkAsAKeyLoads) {
    for (const pc::Nanos after :
         {pc::Nanos{0}, pc::Nanos{1000}, pc::Nanos{2000}, 100 * pc::kMicro}) {
        ScriptedPerson p;
        frontends::keylog::Session s{
            p,
            {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
        p.session = &s;
        p.type(scene_keys::intro);
        p.type("oetv", 3300 * pc::kMilli);
        p.chord(Ask::Save, after);
        p.type("x");
        p.chord(Ask::Load);
        s.run(machine, pc::PowerOn{4'523'100, std::nullopt});
        ASSERT_EQ(p.told.size(), 2u) << after;
        EXPECT_EQ(p.told[0].rfind("ulozeno: ", 0), 0u) << after << ": " << p.told[0];
        EXPECT_EQ(p.told[1], "nahrana rychla pozice") << after;
        EXPECT_EQ(p.shown[1], p.shown[0]) << after;
    }
}

// A key the password line ignores (Esc), typed the moment the wait for it begins, which is also
// where the echo's wait of no length ended, and a chord with it: the game reads the key and waits
// again at once. A replay types that key in the wait before the echo, so the save must end past
// that one too (the key's wait ended where the next began, though it was to end never).
TEST_F(SessionTest, ASaveWithAKeyTypedTheMomentItsWaitBeganLoads) {
    person.keysAtKeyWaitsOnly = true;
    person.type(scene_keys::intro);
    person.type("oetv", 3300 * pc::kMilli);
    person.type("{Esc}", 0);
    person.chord(Ask::Save, 0);
    person.type("x");
    person.chord(Ask::Load);
    play();
    ASSERT_EQ(person.told.size(), 2u);
    EXPECT_EQ(person.told[0].rfind("ulozeno: ", 0), 0u) << person.told[0];
    EXPECT_EQ(person.told[1], "nahrana rychla pozice");
    EXPECT_EQ(person.shown[1], person.shown[0]);
}

// The same save resumed by the session's own replay (the page's way for every load, undo and
// redo; a log started without a parked game here), and saved again at once, in the wait the replay
// handed over in: the session knows where the replay's last wait ended, as it knows the live
// game's, so that this save too ends past the wait before the echo.
TEST_F(SessionTest, ASaveAtOnceAfterTheSessionsOwnReplayLoads) {
    person.type(scene_keys::intro);
    person.type("oetv", 3300 * pc::kMilli);
    person.chord(Ask::Save, 0);
    play();
    const frontends::keylog::LoadedLog saved =
        frontends::keylog::parseLog(quickSave(), "save", true);
    ASSERT_EQ(saved.error, "");
    ScriptedPerson p;
    frontends::keylog::Session s{
        p, {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
    p.session = &s;
    s.startFrom(saved.plan, false, "save", nullptr);
    p.chord(Ask::Save, 0);
    p.type("x");
    p.chord(Ask::Load);
    s.run(machine, pc::PowerOn{4'523'100, std::nullopt});
    ASSERT_EQ(p.told.size(), 2u);
    EXPECT_EQ(p.told[0].rfind("ulozeno: ", 0), 0u) << p.told[0];
    EXPECT_EQ(p.told[1], "nahrana rychla pozice");
    EXPECT_EQ(p.shown[1], p.shown[0]);
}

// A chord asked in a frame offered inside a key poll (the poll's own charge crosses the frame, so
// two waits of no length come at one moment) is acted on at a wait that goes on; the poll must not
// wait for it, or the game would poll that moment for ever. The second titles poll between their
// drawings, so it comes about there now and then: the test asks in every frame that may be one.
TEST_F(SessionTest, AChordInAFrameOfferedInsideAKeyPollDoesNotStopTheGame) {
    class AsksInFramesNearTheirStart : public ScriptedPerson {
      public:
        void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
            const pc::Machine& m = port.machine();
            const bool atOnce = deadline == m.now;
            if (atOnce && wakeOnKey && m.now == askedAt && ++pollsAtTheAsk > 1000)
                throw std::runtime_error("the game polls one moment for ever");
            const pc::Nanos frame = m.timing().frameNanos();
            if (atOnce && !wakeOnKey && m.now % frame < pc::cost::kKeyboardPoll &&
                m.now > 4 * pc::kSecond && m.now < 60 * pc::kSecond) {
                session->ask(Ask::Redo);  // nothing to redo: told at once
                askedAt = m.now;
                pollsAtTheAsk = 0;
                ++asked;
                return;
            }
            if (atOnce && wakeOnKey && m.now == askedAt) situations += pollsAtTheAsk == 1;
            ScriptedPerson::waitUntil(port, deadline, wakeOnKey);
        }
        int asked = 0;
        int situations = 0;  // key polls at the very moment of a frame's chord

      private:
        pc::Nanos askedAt = -1;
        int pollsAtTheAsk = 0;
    } p;
    frontends::keylog::Session s{p, {}};
    p.session = &s;
    p.type("x", 3 * pc::kSecond);   // the first titles
    p.type("x", 60 * pc::kSecond);  // the second, polled between drawings
    const pc::Outcome o = s.run(machine, pc::PowerOn{4'523'100, std::nullopt});
    EXPECT_TRUE(o.inputExhausted) << o.report;
    EXPECT_GT(p.situations, 0) << "asked " << p.asked;
    EXPECT_EQ(static_cast<int>(p.told.size()), p.asked);
}

// However often the player saves (over a slot from the menu again and again, at once after the
// language changed, on screen after screen of a recorded game he watches, where the shadows are
// not aimed), the session keeps no more games apart than it aims at: each save's proof is the
// shadow furthest on, replayed on to the save.
TEST_F(SessionTest, TheGamesKeptApartAreNoMoreThanItsAims) {
    constexpr std::size_t kAims =
        frontends::keylog::Session::kUndosAhead + frontends::keylog::Session::kLoadsAhead;
    person.type(scene_keys::startAtLevel(1));
    person.chord(Ask::Save);
    for (const char* key : {"o", "m", "-", "o", "v", "-", "o", "r", "-"}) {
        person.type(key);
        person.chord(Ask::Menu);
        person.menus.push_back("2{Down}{Enter}");  // over the newest slot
    }
    person.chooseLanguage("en");
    person.chord(Ask::Save, 0);
    EXPECT_TRUE(play().inputExhausted);
    lang::choose(lang::kCzech);
    ASSERT_EQ(person.told.size(), 12u);
    EXPECT_EQ(person.told[9].rfind("ulozeno do pozice ", 0), 0u) << person.told[9];
    EXPECT_EQ(person.told[11].rfind("saved: ", 0), 0u) << person.told[11];

    std::ifstream english(folder_ / "quick-en.zlog");
    const frontends::keylog::LoadedLog saved =
        frontends::keylog::parseLog({std::istreambuf_iterator<char>(english), {}}, "save", true);
    ASSERT_EQ(saved.error, "");
    ScriptedPerson watcher;
    frontends::keylog::Session s{
        watcher,
        {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
    watcher.session = &s;
    s.startFrom(saved.plan, true);
    for (int i = 0; i < 12; ++i) watcher.chord(Ask::Save, 700 * pc::kMilli);
    EXPECT_TRUE(s.run(machine, pc::PowerOn{}).inputExhausted);
    EXPECT_GE(std::count_if(watcher.told.begin(), watcher.told.end(),
                            [](const std::string& l) { return l.rfind("ulozeno: ", 0) == 0; }),
              6);
    for (const std::vector<std::size_t>& apart : {person.apart, watcher.apart})
        for (const std::size_t games : apart) EXPECT_LE(games, kAims);
}

// A language is a presentation: the game goes on in another one on the screen it is at, a save
// made in one loads in the other, and each keeps a quick slot of its own.
TEST_F(SessionTest, TheLanguageChangesInPlaceAndSavesTravelBetweenLanguages) {
    person.type(scene_keys::startAtLevel(1) + "om-ov-");
    person.chord(Ask::Save);  // in Czech
    person.chooseLanguage("en");
    person.chord(Ask::Save);  // in English
    person.type("d");         // somewhere else
    person.chord(Ask::Load);
    person.chord(Ask::Undo);
    std::vector<std::string> missing;
    lang::onMissing([&](std::string_view czech) { missing.emplace_back(czech); });
    const pc::Outcome o = play();
    lang::onMissing({});
    EXPECT_TRUE(o.inputExhausted) << o.report;
    ASSERT_EQ(person.told.size(), 5u);
    // The session's messages speak the language played, every one of them from the catalogue.
    EXPECT_EQ(person.told[0].rfind("ulozeno: ", 0), 0u) << person.told[0];
    EXPECT_EQ(person.told[1], "The game speaks English.");
    EXPECT_EQ(person.told[2].rfind("saved: ", 0), 0u) << person.told[2];
    EXPECT_EQ(person.told[3], "loaded the quick save");
    EXPECT_EQ(person.told[4].rfind("undone: ", 0), 0u) << person.told[4];
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(person.shown[1], person.shown[0]);                    // the same screen...
    EXPECT_EQ(person.headings[1], lang::line(person.headings[0]));  // ...in English
    EXPECT_NE(person.headings[1], person.headings[0]);
    lang::choose(lang::kCzech);
    std::ifstream english(folder_ / "quick-en.zlog");
    const std::string englishSave{std::istreambuf_iterator<char>(english), {}};
    EXPECT_NE(quickSave().find(" lang cs}"), std::string::npos) << quickSave();
    EXPECT_NE(englishSave.find(" lang en}"), std::string::npos) << englishSave;
}

TEST_F(SessionTest, UndoOnTheDeathScreenGoesBackBeforeTheFatalChoice) {
    person.type(scene_keys::startAtLevel(1) + "om-");
    person.type("z-");                         // the chair: a fatal swing, its message dismissed
    person.chord(Ask::Undo, 2 * pc::kSecond);  // the swarm has been watched for a while
    person.type(whole_game::kPrison + scene_keys::mezilev1);
    const pc::Outcome o = play();
    EXPECT_TRUE(o.inputExhausted) << o.report;
    ASSERT_GE(person.told.size(), 1u);
    EXPECT_EQ(person.told[0].rfind("vzato zpet: ", 0), 0u) << person.told[0];
    EXPECT_FALSE(zarn::mrtvy);
    EXPECT_EQ(zarn::pozice, 2);  // the cell escaped after all
}

// A save that cannot be written whole (here no file may grow, as on a full disk) says so and
// leaves the previous save as it was.
TEST_F(SessionTest, AFailedSaveKeepsThePreviousOne) {
    std::ofstream(folder_ / frontends::keylog::kQuickSlot) << "the previous save";
    person.type(scene_keys::startAtLevel(1));
    person.chord(Ask::Save);
    {
        // As zarn2 does, the signal is ignored: a write past the limit fails with EFBIG.
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{0, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
        EXPECT_TRUE(play().inputExhausted);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, ignored);
    }
    // The game's end cannot keep its autosave on the full disk either, and says so.
    ASSERT_EQ(person.told.size(), 2u);
    EXPECT_EQ(person.told[0].rfind("nelze ukladat do " + folder_.string() + ": ", 0), 0u)
        << person.told[0];
    EXPECT_NE(person.told[1].find("autosave.zlog"), std::string::npos) << person.told[1];
    EXPECT_EQ(quickSave(), "the previous save");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "save-0001.zlog"));
}

TEST_F(SessionTest, BadSavesAreRefusedAndTheGameGoesOn) {
    const std::string good = "{log 1 clock 1}\n{at 0}{Enter}\n{end 100000000 check 1}\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{log 1 clock 1}\n{at 0}{Enter}\n", "radek 3: zaznam konci pred svym {end}"},
        {"{log 3 clock 1}\n", "line 1: a log of format version 3"},
        {"PK\x03\x04 not a save", "neni to zaznam klaves zarn2"},
        {std::string(frontends::keylog::kMaxLogBytes + 1, 'x'), "na zaznam klaves prilis velky"},
        {good, "hra se nevrati na obrazovku"},
    };
    for (const auto& c : cases) {
        ScriptedPerson p;
        frontends::keylog::Session s{
            p,
            {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
        p.session = &s;
        { std::ofstream(folder_ / frontends::keylog::kQuickSlot, std::ios::binary) << c.text; }
        p.type(scene_keys::startAtLevel(1));
        p.chord(Ask::Load);
        p.type("om");
        EXPECT_TRUE(s.run(machine, pc::PowerOn{}).inputExhausted);
        ASSERT_EQ(p.told.size(), 1u) << c.error;
        EXPECT_NE(p.told[0].find(c.error), std::string::npos) << p.told[0];
        EXPECT_EQ(zarn::pozice, 1) << c.error;  // still in the cell, the menu opened
    }
}

// Numbered saves go on in the order they were made, past 9999 too, and the quick slot is kept
// whatever becomes of the numbered one; Ctrl+S held or pasted on one screen makes one save.
TEST_F(SessionTest, NumberedSavesGoOnAndARepeatedCtrlSMakesOne) {
    for (int n = 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "save-%04d.zlog", n);
        std::ofstream(folder_ / name) << "an old save";
    }
    person.type(scene_keys::startAtLevel(1));
    for (int i = 0; i < 50; ++i) person.chord(Ask::Save, 0);
    person.type("om");
    person.chord(Ask::Save);
    EXPECT_TRUE(play().inputExhausted);
    ASSERT_EQ(person.told.size(), 51u);
    EXPECT_EQ(person.told[0], "ulozeno: " + (folder_ / "save-10000.zlog").string());
    EXPECT_EQ(person.told[49], "uz ulozeno: " + (folder_ / "save-10000.zlog").string());
    EXPECT_EQ(person.told[50], "ulozeno: " + (folder_ / "save-10001.zlog").string());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "save-10002.zlog"));
    EXPECT_EQ(quickSave().rfind("{log 1 clock 4523100", 0), 0u);
}

// What a kill left in the folder (a part of a save being written) goes when the folder is next
// used; a part of a process that lives stays.
TEST_F(SessionTest, APartLeftByAKillIsCleanedAndTheQuickSlotIsKept) {
    const pid_t gone = testing_support::spawn({"true"});
    waitpid(gone, nullptr, 0);
    const auto part = folder_ / (".quick.zlog." + std::to_string(gone) + "-0.part");
    const auto ours = folder_ / (".quick.zlog." + std::to_string(getpid()) + "-7.part");
    std::ofstream(part) << "half a save";
    std::ofstream(ours) << "a save being written";
    person.type(scene_keys::startAtLevel(1));
    person.chord(Ask::Save);
    EXPECT_TRUE(play().inputExhausted);
    EXPECT_FALSE(std::filesystem::exists(part));
    EXPECT_TRUE(std::filesystem::exists(ours));  // a process that lives
    EXPECT_EQ(quickSave().rfind("{log 1 clock 4523100", 0), 0u);
}

// A load says what it loads: the quick save of another game (another zarn2 started at another
// moment), or one without its check; a check that fails names the file and the line.
TEST_F(SessionTest, ALoadSaysWhoseSaveItIsAndWhetherItIsChecked) {
    person.type(scene_keys::startAtLevel(1));
    person.chord(Ask::Save);
    EXPECT_TRUE(play().inputExhausted);
    // The same keys in a game that started at another moment, its check taken away.
    std::string edited = quickSave();
    edited.replace(edited.find("clock 4523100"), 13, "clock 1");
    edited.erase(edited.find(" check "),
                 edited.find('}', edited.find(" check ")) - edited.find(" check "));
    const std::string quick = (folder_ / frontends::keylog::kQuickSlot).string();
    const struct {
        std::string text;
        std::string told;
    } cases[] = {
        {edited,
         "nahrana rychla pozice jine hry (ulozil ji jiny zarn2, nebo drivejsi hra), "
         "bez overeni: nenese kontrolu sve obrazovky"},
        {"{log 1 clock 1}\n{at 0}{Enter}\n{end 100000000 check 1}\n",
         "nelze nahrat: " + quick + ": radek 3: hra se nevrati na obrazovku"},
    };
    for (const auto& c : cases) {
        ScriptedPerson p;
        frontends::keylog::Session s{
            p,
            {std::make_shared<frontends::keylog::SaveFolder>(folder_.string()), std::nullopt, {}}};
        p.session = &s;
        std::ofstream(quick) << c.text;
        p.type(scene_keys::startAtLevel(1));
        p.chord(Ask::Load);
        EXPECT_TRUE(s.run(machine, pc::PowerOn{}).inputExhausted);
        ASSERT_EQ(p.told.size(), 1u);
        EXPECT_EQ(p.told[0].rfind(c.told, 0), 0u) << p.told[0];
    }
}

}  // namespace

namespace {

using testing_support::CommandResult;
using testing_support::zarn2;

// A log on the command line: the headless player replays it; a bad save is refused before any
// front-end opens, naming the file and the line.
TEST(KeyLogCli, LogsOnTheCommandLine) {
    const testing_support::ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::string log = folder / "cli.zlog", bad = folder / "bad.zlog";
    std::ofstream(log) << "{log 1 seed 5}\n{at 1000000000}{Enter}\n{end 2000000000}\n";
    std::ofstream(bad) << "{log 1 clock 5}\n{at 1000000000}{Enter}\n";
    const std::string edited = dir + "/edited.zlog";
    std::ofstream(edited) << "{log 1 clock 5}\n{at 1000000000}{Enter}\n{end 2000000000 check 1}\n";
    const CommandResult played = zarn2("--headless --keys-file " + log + " --transcript -");
    EXPECT_EQ(played.status, 3) << played.out;
    EXPECT_NE(played.out.find("--- read 1, mode 13h, t=1"), std::string::npos) << played.out;
    // The header's seed draws the title as --seed 5 does.
    const CommandResult seeded =
        zarn2("--headless --keys '{wait 1000}{Enter}' --seed 5 --dump " + dir + "/seeded");
    const CommandResult logged =
        zarn2("--headless --keys-file " + log + " --dump " + dir + "/logged");
    std::ifstream a(dir + "/seeded/0002.a000", std::ios::binary),
        b(dir + "/logged/0002.a000", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
    const struct {
        std::string args;
        std::string says;
    } refused[] = {
        {"--terminal --resume " + bad, bad + ": line 3: the log stops before its {end}"},
        {"--plain --resume " + dir + "/none.zlog", "No such file or directory"},
        {"--plain --resume " + dir, dir + ": not a file"},
        {"--plain --resume " + log + " --seed 3", "--seed cannot be combined with a log"},
        {"--headless --keys-file " + log + " --seed 3", "--seed cannot be combined with a key log"},
        // A save that does not come back to its check: refused by the headless player too.
        {"--headless --keys-file " + edited,
         edited + ": line 3: the game does not come back to the screen the log was saved on"},
        {"--headless --keys x --record " + log,
         "--record belongs to --window, --terminal and --plain"},
    };
    for (const auto& r : refused) {
        const CommandResult c = zarn2(r.args);
        EXPECT_EQ(c.status, 2) << r.args;
        EXPECT_NE(c.out.find(r.says), std::string::npos) << r.args << ": " << c.out;
    }
    // So is a save whose proof outlasts the wait before the front-end opens (an hour on the
    // logo), refused by the session after it, the person still there (his input a pipe that
    // stays open).
    const std::string hour = dir + "/hour.zlog", person = dir + "/person";
    std::ofstream(hour) << "{log 1 seed 7}\n{end 3600000000000 check 1}\n";
    ASSERT_EQ(::mkfifo(person.c_str(), 0600), 0);
    const CommandResult late = testing_support::shell(
        "(timeout 60 " ZARN2_BINARY " --plain --resume " + hour + " 0<>" + person + ")");
    EXPECT_EQ(late.status, 2) << late.out;
    EXPECT_NE(
        late.out.find(hour + ": line 2: the game does not come back to the screen the log was "
                             "saved on"),
        std::string::npos)
        << late.out;
}

// An empty name is a file that is not there, whichever front-end would play it: refused before
// one opens, never taken for no log at all (a fresh game in place of the save asked for).
TEST(KeyLogCli, AnEmptyLogNameIsAFileThatIsNotThere) {
    for (const char* args :
         {"--plain --resume ''", "--plain --replay ''", "--terminal --resume ''",
          "--window --replay ''", "--resume ''", "--replay-speed 2 --replay ''"}) {
        const CommandResult c = zarn2(args, "-u DISPLAY -u WAYLAND_DISPLAY");
        EXPECT_EQ(c.status, 2) << args;
        EXPECT_EQ(c.out, "zarn2: : No such file or directory\n") << args;
    }
}

}  // namespace

// What a file or the command line brings into a message reaches the terminal as text: a control
// byte or an 8-bit one that is no character shows as \xNN, never as itself.
TEST(KeyLogCli, ControlBytesInAMessageAreShownNotSent) {
    const std::string dir = testing::TempDir();
    const std::string titled = dir + "/titled.zlog", nul = dir + "/nul.zlog";
    std::ofstream(titled) << "{log 1 clock 1}\n{at 0}{\x1b]2;owned\x07\x1b[2J}\n";
    std::ofstream(nul, std::ios::binary) << std::string("{log 1 cl\0ck 1}\n", 16);
    const struct {
        std::string path;
        const char* shown;
    } cases[] = {
        {titled, "unknown key {\\x1b]2;owned\\x07\\x1b[2J}"},
        {nul, "not 'cl\\x00ck 1'"},
        {dir + "/\x1b[2J\x9b"
               "1m.zlog",
         "/\\x1b[2J\\x9b1m.zlog: No such file"},
    };
    for (const auto& c : cases) {
        const testing_support::ChildResult r =
            testing_support::runZarn2({"--plain", "--resume", c.path});
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
        for (const char raw : {'\x1b', '\x07', '\0', '\x9b'})
            EXPECT_EQ(r.out.find(raw), std::string::npos) << r.out;
    }
}

// A dangling link where the saves' folder goes says what it is, not "File exists".
TEST(SaveFolder, ADanglingLinkForTheFolderSaysWhereItPoints) {
    const testing_support::ScratchFolder home;
    std::filesystem::create_symlink(home.path() / "gone", home.path() / "zarn2");
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    std::string error;
    EXPECT_EQ(frontends::keylog::saveFolder(error), "");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(error, "cannot make the folder for saves " + (home.path() / "zarn2").string() +
                         ": it is a link to " + (home.path() / "gone").string() +
                         ", which does not exist");
}
