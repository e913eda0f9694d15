// One scripted game in this process: what tests, the fuzzer and benchmarks drive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/headless/scripted_host.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace frontends {

struct Played {
    int status = 0;  // the exit status, 3 when the keys ran out
    bool outOfKeys = false;
    std::string report;      // what would go to stderr
    std::string transcript;  // the whole transcript
    int reads = 0;
    pc::Nanos emulated = 0;  // emulated time at the end
};

// Plays `keys` (the --keys language, which must be valid) with an optional --seed.
// `observe`, when given, is called at every key read.
Played play(std::string_view keys, std::optional<std::uint32_t> seed = std::nullopt,
            ScriptedHost::ReadObserver observe = {});

// The exit status of a run on the headless player's host (3 when the keys ran out), for the
// tools that drive runProgram themselves.
int exitStatus(const pc::Outcome& outcome);

}  // namespace frontends
