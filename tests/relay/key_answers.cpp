/*
 * Measures how long a program behind a simulated link takes to answer keys, by typing into a Relay
 * and running it until an expected text stands on the reader's screen. The logo figures start a
 * fresh program for every key and spread the runs over threads, while the level figures send their
 * keys one after another through a single session. The figures at the end reduce the collected
 * answers to a median, a maximum and a byte count.
 */
#include "tests/relay/key_answers.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace relay {

namespace {

constexpr pc::Nanos kPatience = 20 * pc::kSecond;

// Types `key` and waits until `answer` is on the reader's screen.
Answer answer(Relay& r, const std::string& key, const std::string& shown) {
    // The clock starts before the key enters the link, so the figure holds both trips: at 50 ms
    // each way it cannot be below 100 ms. `shown` must not be on the screen yet, since the wait
    // would then end at its first check.
    const pc::Nanos typed = now();
    const std::size_t before = r.delivered();
    r.type(key);
    if (!r.runUntil([&] { return r.screen().shows(shown); }, kPatience)) return {};
    return {double(now() - typed) / double(pc::kMilli), r.delivered() - before};
}

bool reached(const Answer& a) {
    return a.ms >= 0;
}

Answer logoAnswer(const Link& link, const std::function<void()>& child, pc::Nanos shown) {
    Relay r(link, child);
    if (!r.runUntil([&] { return r.screen().shows("Tesavorlin"); }, kPatience)) return {};
    r.runFor(shown);
    return answer(r, "\r", "UVADI");
}

}  // namespace

// The path is captured by value because the function runs later, in the forked process. execve()
// returns only when it fails, and the Relay's child branch then exits with 127.
std::function<void()> terminalPlayer(const std::string& binary) {
    return [binary] {
        char* const argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("--terminal"),
                              nullptr};
        char* const env[] = {const_cast<char*>("COLORTERM=truecolor"),
                             const_cast<char*>("LANG=C.UTF-8"), const_cast<char*>("TERM=xterm"),
                             nullptr};
        execve(binary.c_str(), argv, env);
    };
}

Answers logoAnswers(const Link& link, const std::function<void()>& child, int keys, int threads) {
    Answers out(static_cast<std::size_t>(keys));
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            // Thread t takes every `threads`-th key: with 10 keys and 4 threads, thread 1 runs
            // keys 1, 5 and 9. No two threads write the same element and `out` is never resized,
            // so no lock is needed.
            for (int i = t; i < keys; i += threads)
                out[static_cast<std::size_t>(i)] =
                    logoAnswer(link, child, (300 + 37 * i) * pc::kMilli);
        });
    }
    for (std::thread& t : running) t.join();
    return out;
}

Answers levelAnswers(const Link& link, const std::function<void()>& child, int keys) {
    Relay r(link, child);
    Answers out;
    const bool there = r.runUntil([&] { return r.screen().shows("Tesavorlin"); }, kPatience) &&
                       reached(answer(r, "\r", "UVADI")) &&
                       reached(answer(r, "\r", "pouze ENTER")) &&
                       reached(answer(r, "kolotoc\r", "spadlo")) &&
                       reached(answer(r, "\r", "Nachazis se na nadvori"));
    // When the way to the level fails, all answers stay at -1 ms, so maxMs() reports -1 too.
    if (!there) return Answers(static_cast<std::size_t>(keys));
    for (int i = 0; i < keys; ++i)
        out.push_back(i % 2 == 0 ? answer(r, "q", "OPUSTENI HRY")
                                 : answer(r, "n", "Nachazis se na nadvori"));
    return out;
}

double medianMs(const Answers& a) {
    std::vector<double> ms;
    for (const Answer& x : a) ms.push_back(x.ms);
    if (ms.empty()) return -1;
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle values: 10, 20, 30, 40 gives 30.
    return ms[ms.size() / 2];
}

double maxMs(const Answers& a) {
    double most = -1;
    for (const Answer& x : a) {
        // One missing answer decides the result, as its -1 would otherwise vanish behind the
        // larger times.
        if (!reached(x)) return -1;
        most = std::max(most, x.ms);
    }
    return most;
}

std::size_t maxBehind(const Answers& a) {
    std::size_t most = 0;
    for (const Answer& x : a) most = std::max(most, x.behind);
    return most;
}

}  // namespace relay
