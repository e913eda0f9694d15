// How long the answer to a key takes to reach the reader behind a link: the figures the terminal
// front-end is held to over a remote shell session, for its tests and its benchmark.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/relay/relay.h"

namespace relay {

struct Answer {
    double ms = -1;          // from typing the key to seeing its answer; -1: it never came
    std::size_t behind = 0;  // bytes that reached the reader in that time
};
using Answers = std::vector<Answer>;

// A remote shell session over 10 Mbit/s with 50 ms each way and a 2 MiB window: the link the
// terminal front-end is measured on.
inline Link remoteShell() {
    Link link;
    link.bitsPerSecond = 10e6;
    link.latency = 50 * pc::kMilli;
    return link;
}

// A child for the Relay: `binary --terminal` in 24-bit colour and UTF-8, as a remote shell
// starts it.
std::function<void()> terminalPlayer(const std::string& binary);

// `keys` runs of the program, each with a key on the animated logo once it has been shown for a
// while (300 ms and on, so the keys fall at different moments of the frames' round trips), the
// title screen answering it; `threads` runs at a time.
Answers logoAnswers(const Link& link, const std::function<void()>& child, int keys, int threads);

// `keys` keys on a level screen, one as soon as the answer to the one before has come: Q opens
// the quit screen, N goes back to the scene.
Answers levelAnswers(const Link& link, const std::function<void()>& child, int keys);

double medianMs(const Answers& a);
double maxMs(const Answers& a);  // -1 when an answer never came
std::size_t maxBehind(const Answers& a);

}  // namespace relay
