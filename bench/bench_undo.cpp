// Undo, load and --record at every length a person plays: logs of level-2 play at a person's pace
// (a key every second and a half: 100 keys are 2.5 minutes, 10,000 are 4.2 hours), made by the
// session's own recorder, then loaded in-process, resumed by the terminal on a pseudo-terminal,
// loaded and undone in a session with the chords, and played on with --record; the terminal's
// memory once resumed and after an undo. A save made on the
// animated logo after an hour of watching it is loaded too. Wall-clock figures, min / median / max
// of several runs; never pass or fail.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/keylog/key_log.h"
#include "frontends/keylog/key_script.h"
#include "frontends/keylog/replay.h"
#include "frontends/keylog/save_files.h"
#include "frontends/keylog/session.h"
#include "frontends/keylog/timed_keys.h"
#include "pc/port.h"
#include "pc/program.h"
#include "spread.h"
#include "terminal_child.h"
#include "tests/child_process.h"
#include "tests/own_data_folder.h"
#include "tests/scene_keys.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using frontends::ScriptKey;
using frontends::keylog::Ask;

namespace {

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

constexpr pc::Nanos kPace = 1500 * pc::kMilli;

// A person in emulated time: a key every kPace whether the game waits or works, then the chords.
// Times each chord from the asking to the game being back (the session's resync), and each key
// from its typing to the game's next wait for a key.
class Person : public frontends::keylog::LiveClock {
  public:
    struct Press {
        ScriptKey key;
        std::optional<Ask> ask;
        pc::Nanos after = kPace;
    };
    std::vector<Press> presses;
    frontends::keylog::Session* session = nullptr;
    std::vector<std::pair<Ask, double>> chordMs;  // one per chord answered by a replay
    std::vector<double> keyMs;  // one per key typed, once its answer waits for the next
    std::vector<std::string> told;

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        const bool idle = wakeOnKey && deadline == pc::kForever;
        if (typed_ && idle) keyMs.push_back(msSince(*std::exchange(typed_, std::nullopt)));
        // A person thinks for the pace's time of real time: the session works meanwhile.
        if (idle && !pc::inputWaiting(m)) {
            const auto thinking = Clock::now();
            while (msSince(thinking) < kPace / pc::kMilli && idleWork(m)) {
            }
        }
        if (next_ < presses.size() && base_ + presses[next_].after <= deadline) {
            const Press& p = presses[next_++];
            port.runTo(base_ + p.after);
            base_ = m.now;
            if (p.ask) {
                asked_ = Clock::now();
                askedFor_ = *p.ask;
                session->ask(*p.ask);
                return;
            }
            frontends::typeKey(port, p.key);
            typed_ = Clock::now();
            return;
        }
        // Gone after the last press: at the next key wait, or a moment later on a screen that
        // never stops to wait (the animated logo).
        if (next_ >= presses.size() && (idle || m.now > base_ + kPace))
            throw pc::InputExhausted{"the person left"};
        port.runTo(deadline);
    }
    void resync(const pc::Machine& m) override {
        base_ = m.now;
        if (asked_) chordMs.emplace_back(askedFor_, msSince(*std::exchange(asked_, std::nullopt)));
    }
    void tell(const std::string& line) override { told.push_back(line); }

  private:
    std::size_t next_ = 0;
    pc::Nanos base_ = 0;
    std::optional<Clock::time_point> asked_, typed_;
    Ask askedFor_ = Ask::Load;
};

// Level 2's courtyard from the password on, then looks that change nothing, over and over.
std::vector<ScriptKey> levelTwoPlay(std::size_t n) {
    std::string text = scene_keys::startAtLevel(2);
    while (frontends::parseKeys(text).keys.size() < n) text += "EP-OP-EZ-UH-";
    std::vector<ScriptKey> keys = frontends::parseKeys(text).keys;
    keys.resize(n + 1);
    // End on the scene, not inside a menu.
    while (keys.back().bytes != std::vector<std::uint8_t>{'-'}) keys.pop_back();
    return keys;
}

using bench::Spread;
using bench::spread;

pc::Outcome run(frontends::keylog::Session& s) {
    std::unique_ptr<pc::Machine> machine;
    return s.run(machine, pc::PowerOn{4'523'100, std::nullopt});
}

// Plays `keys` at a person's pace in a session and saves at the end: the save's text.
std::string makeSave(const std::vector<ScriptKey>& keys, const fs::path& folder) {
    Person p;
    frontends::keylog::Session s(
        p, {std::make_shared<frontends::keylog::SaveFolder>(folder.string()), std::nullopt, {}});
    p.session = &s;
    for (const ScriptKey& k : keys) p.presses.push_back({k, std::nullopt});
    p.presses.push_back({{}, Ask::Save});
    run(s);
    std::ifstream in(folder / frontends::keylog::kQuickSlot);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Row {
    std::string what;
    Spread load, resume, ctrlO, ctrlU, key, keyRecorded;
    Spread resumedMiB = {}, undoneMiB = {};  // zarn2 --terminal --resume's memory, after a Ctrl+U
    double grewMiB = -1;  // how far the session's memory grew at most, in a process of its own
};

// Ctrl+O and Ctrl+U, in turns, `gap` of emulated time apart, in a session resumed from the save.
void chords(Row& r, const frontends::keylog::ReplayPlan& plan, const fs::path& folder, int times,
            pc::Nanos gap = kPace) {
    Person p;
    frontends::keylog::Session s(
        p, {std::make_shared<frontends::keylog::SaveFolder>(folder.string()), std::nullopt, {}});
    p.session = &s;
    s.startFrom(plan, false);
    for (int i = 0; i < times; ++i) {
        p.presses.push_back({{}, Ask::Load, gap});
        p.presses.push_back({{}, Ask::Undo, gap});
    }
    run(s);
    std::vector<double> loads, undos;
    for (const auto& [ask, ms] : p.chordMs) (ask == Ask::Load ? loads : undos).push_back(ms);
    r.ctrlO = spread(loads);
    r.ctrlU = spread(undos);
}

// The pages of this process in memory now, in KiB (ru_maxrss's unit).
long residentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The longest a child process of the benchmark is waited for.
constexpr int kChildLimitMs = 10 * 60 * 1000;

// In a session resumed from the save, `times` over: a dozen keys of play at the pace (the session
// works meanwhile), then undo, undo, undo, load, load, each a pace after the last. Run in a child
// process, so that how far its memory grows is the session's with what it keeps; it prints each
// chord's time ("U ms", "L ms") and the peak above what it started with ("P KiB").
void inARow(Row& r, const frontends::keylog::ReplayPlan& plan, const fs::path& folder, int times) {
    int master = -1;
    const testing_support::ChildGuard child{testing_support::forkOnPty({25, 80, 0, 0}, master, [&] {
        const long startKiB = residentKiB();
        Person p;
        frontends::keylog::Session s(
            p,
            {std::make_shared<frontends::keylog::SaveFolder>(folder.string()), std::nullopt, {}});
        p.session = &s;
        s.startFrom(plan, false);
        for (int i = 0; i < times; ++i) {
            for (const ScriptKey& k : frontends::parseKeys("EP-OP-EZ-UH-").keys)
                p.presses.push_back({k, std::nullopt});
            for (const Ask a : {Ask::Undo, Ask::Undo, Ask::Undo, Ask::Load, Ask::Load})
                p.presses.push_back({{}, a});
        }
        run(s);
        for (const auto& [ask, ms] : p.chordMs)
            std::printf("%c %.3f\n", ask == Ask::Load ? 'L' : 'U', ms);
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        std::printf("P %ld\n", use.ru_maxrss - startKiB);
        std::fflush(stdout);
        return 0;
    })};
    // Its figures come at its end; a child that has not ended by then is taken for hung, its row
    // left empty, and killed by its guard.
    std::string text;
    const auto t0 = Clock::now();
    bool open = true;
    while (open && msSince(t0) < kChildLimitMs)
        open = testing_support::readFor(master, std::chrono::seconds(1),
                                        [&](std::string_view got) { text.append(got); });
    close(master);
    if (open) {
        std::printf("(%s: no end after %d s)\n", r.what.c_str(), kChildLimitMs / 1000);
        return;
    }
    std::vector<double> loads, undos;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        if (end - at < 3) continue;
        const double value = std::atof(text.c_str() + at + 2);
        if (text[at] == 'P') r.grewMiB = value / 1024;
        if (text[at] == 'L') loads.push_back(value);
        if (text[at] == 'U') undos.push_back(value);
    }
    r.ctrlO = spread(loads);
    r.ctrlU = spread(undos);
}

// Keys played on after resuming the save, with and without --record.
Spread keysPlayedOn(const frontends::keylog::ReplayPlan& plan, std::optional<std::string> record) {
    Person p;
    frontends::keylog::Session s(p, {nullptr, std::move(record), {}});
    p.session = &s;
    s.startFrom(plan, false);
    for (const ScriptKey& k : frontends::parseKeys(std::string(10, ' ') + "EP-OP-EZ-").keys)
        p.presses.push_back({k, std::nullopt});
    run(s);
    return spread(p.keyMs);
}

// The resident memory of the process `pid` now, in MiB (-1: not to be read).
double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return -1;
}

// zarn2 --terminal --resume on a pseudo-terminal: exec to the first frame that shows the saved
// screen's `text`, and the process's memory a while after that and after a Ctrl+U's answer.
struct Resumed {
    double ms = -1;
    double mib = -1, afterUndoMib = -1;
};
Resumed terminalResume(const std::string& save, const std::string& text) {
    int master = -1;
    const auto t0 = Clock::now();
    const testing_support::ChildGuard child{
        bench::spawnTerminal({ZARN2_BINARY, "--terminal", "--resume", save}, master)};
    std::string seen;
    bench::FrameQuestions questions;
    Resumed r;
    // Reads on until `wanted` shows after `from` in what was seen, for 30 s at most: the moment it
    // showed (-1: it did not).
    auto readUntil = [&](const std::string& wanted, std::size_t from) {
        double at = -1;
        while (at < 0 && msSince(t0) < 30000) {
            const bool open = testing_support::readFor(
                master, std::chrono::milliseconds(100), [&](std::string_view got) {
                    questions.answer(master, got);
                    seen.append(got);
                    if (at < 0 && seen.find(wanted, from) != std::string::npos) at = msSince(t0);
                });
            if (!open) break;
        }
        return at;
    };
    // The memory once the session's work in the background has settled (its shadows replayed).
    auto settledMiB = [&] {
        testing_support::readFor(master, std::chrono::seconds(5), [&](std::string_view got) {
            questions.answer(master, got);
            seen.append(got);
        });
        return residentMiB(child.pid);
    };
    r.ms = readUntil(text, 0);
    if (r.ms >= 0) {
        r.mib = settledMiB();
        const std::size_t before = seen.size();
        (void)!write(master, "\x15", 1);  // Ctrl+U
        if (readUntil("vzato zpet", before) >= 0) r.afterUndoMib = settledMiB();
    }
    close(master);
    return r;
}

Row measure(const std::string& what, const frontends::keylog::ReplayPlan& plan, const fs::path& dir,
            const std::string& shows, int times) {
    Row r{what, {}, {}, {}, {}, {}, {}};
    std::vector<double> loads, resumes, resumedMiB, undoneMiB;
    for (int i = 0; i < times; ++i) {
        const auto t0 = Clock::now();
        const std::string error = frontends::keylog::verifyReplay(plan);
        loads.push_back(msSince(t0));
        if (!error.empty()) std::printf("(%s: %s)\n", what.c_str(), error.c_str());
        if (shows.empty()) continue;
        const Resumed t = terminalResume((dir / frontends::keylog::kQuickSlot).string(), shows);
        for (const auto& [figure, into] : {std::pair{t.ms, &resumes}, std::pair{t.mib, &resumedMiB},
                                           std::pair{t.afterUndoMib, &undoneMiB}})
            if (figure >= 0) into->push_back(figure);
    }
    r.load = spread(loads);
    r.resume = spread(resumes);
    r.resumedMiB = spread(resumedMiB);
    r.undoneMiB = spread(undoneMiB);
    chords(r, plan, dir, times);
    r.key = keysPlayedOn(plan, std::nullopt);
    r.keyRecorded = keysPlayedOn(plan, (dir / "record.zlog").string());
    return r;
}

// The memory column: MiB with one decimal, "-" where not measured.
std::string grew(const Row& r) {
    if (r.grewMiB < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", r.grewMiB);
    return text;
}

}  // namespace

int main() {
    const testing_support::OwnDataFolder data("bench-undo");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path dir =
        fs::temp_directory_path() / ("zarn2-bench-undo-" + std::to_string(getpid()));
    std::printf(
        "Undo and load at every length (level-2 play, a key every 1.5 s; ms, min / median / "
        "max)\n");
    std::vector<Row> rows;
    for (const std::size_t n : {100u, 10'000u, 100'000u}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string save = makeSave(levelTwoPlay(n), dir);
        const frontends::keylog::LoadedLog log = frontends::keylog::parseLog(save, "save", true);
        if (!log.error.empty()) {
            std::printf("no save of %zu keys: %s\n", n, log.error.c_str());
            continue;
        }
        char what[64];
        std::snprintf(what, sizeof what, "%zu keys (%.1f min)", log.plan.keys.size(),
                      static_cast<double>(log.plan.until) / (60.0 * pc::kSecond));
        rows.push_back(measure(what, log.plan, dir, "NADVORI", n >= 100'000 ? 3 : 5));
        if (n == 10'000) {
            Row row{std::string(what) + ", U U U O O", {}, {}, {}, {}, {}, {}};
            inARow(row, log.plan, dir, 3);
            rows.push_back(row);
        }
    }
    // The logo, watched for an hour, then saved: no keys, an hour of animation to replay.
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Person p;
        frontends::keylog::Session s(
            p, {std::make_shared<frontends::keylog::SaveFolder>(dir.string()), std::nullopt, {}});
        p.session = &s;
        p.presses.push_back({{}, Ask::Save, 3600 * pc::kSecond});
        run(s);
        std::ifstream in(dir / frontends::keylog::kQuickSlot);
        const frontends::keylog::LoadedLog log =
            frontends::keylog::parseLog({std::istreambuf_iterator<char>(in), {}}, "save", true);
        if (log.error.empty()) {
            rows.push_back(measure("the logo (1 h)", log.plan, dir, "", 3));
            // A person who looks for a while before each chord: the session's shadow of the
            // game has caught up meanwhile.
            Row thought{"the logo, 10 s per chord", {}, {}, {}, {}, {}, {}};
            chords(thought, log.plan, dir, 3, 10 * pc::kSecond);
            rows.push_back(thought);
        }
    }
    // The logo watched for an hour, then the titles and some play in level 2, saved: every undo
    // and load goes back to a moment an hour of animation from power-on.
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<ScriptKey> keys =
            frontends::parseKeys(scene_keys::startAtLevel(2) + "EP-OP-EZ-UH-").keys;
        Person p;
        frontends::keylog::Session s(
            p, {std::make_shared<frontends::keylog::SaveFolder>(dir.string()), std::nullopt, {}});
        p.session = &s;
        for (std::size_t i = 0; i < keys.size(); ++i)
            p.presses.push_back({keys[i], std::nullopt, i == 0 ? 3600 * pc::kSecond : kPace});
        p.presses.push_back({{}, Ask::Save});
        run(s);
        std::ifstream in(dir / frontends::keylog::kQuickSlot);
        const frontends::keylog::LoadedLog log =
            frontends::keylog::parseLog({std::istreambuf_iterator<char>(in), {}}, "save", true);
        if (log.error.empty()) {
            Row row{"logo 1 h + play, U U U O O", {}, {}, {}, {}, {}, {}};
            inARow(row, log.plan, dir, 3);
            rows.push_back(row);
        } else {
            std::printf("no save after the logo's hour: %s\n", log.error.c_str());
        }
    }
    std::printf("%-34s %20s %22s %20s %20s %16s %16s %9s\n", "log", "load in-process",
                "terminal --resume", "Ctrl+O", "Ctrl+U", "a key", "a key, --record", "grew MiB");
    for (const Row& r : rows)
        std::printf("%-34s %20s %22s %20s %20s %16s %16s %9s\n", r.what.c_str(),
                    bench::show(r.load, 1).c_str(), bench::show(r.resume, 1).c_str(),
                    bench::show(r.ctrlO, 1).c_str(), bench::show(r.ctrlU, 1).c_str(),
                    bench::show(r.key, 1).c_str(), bench::show(r.keyRecorded, 1).c_str(),
                    grew(r).c_str());
    std::printf("\nzarn2 --terminal --resume's resident memory (MiB, min / median / max)\n");
    std::printf("%-34s %20s %20s\n", "log", "resumed", "after a Ctrl+U");
    for (const Row& r : rows)
        if (r.resumedMiB.min >= 0)
            std::printf("%-34s %20s %20s\n", r.what.c_str(), bench::show(r.resumedMiB, 1).c_str(),
                        bench::show(r.undoneMiB, 1).c_str());
    fs::remove_all(dir);
    return 0;
}
