// How long the answer to a key takes to reach the reader behind a link: the figures the terminal
// front-end is held to over a remote shell session, for its tests and its benchmark.
#pragma once

#include <functional>
#include <vector>

#include "relay.h"

namespace relay {

// The time from typing a key to seeing its answer, in milliseconds; -1 where it never came.
using Answers = std::vector<double>;

// `child` starts the terminal front-end (see Relay). A key on the animated logo, once it has been
// shown for `shown` (the title screen answers it): one run of the program.
double logoAnswer(const Link& link, const std::function<void()>& child, pc::Nanos shown);

// `keys` keys on a level screen, one as soon as the answer to the one before has come: Q opens
// the quit screen, N goes back to the scene.
Answers levelAnswers(const Link& link, const std::function<void()>& child, int keys);

double median(Answers a);
double maximum(const Answers& a);

}  // namespace relay
