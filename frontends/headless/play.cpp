#include "frontends/headless/play.h"

#include <stdexcept>

#include "frontends/headless/key_script.h"
#include "game/zarn2.h"
#include "pc/program.h"

namespace frontends {

namespace {
constexpr int kOutOfKeys = 3;
}

int exitStatus(const pc::Outcome& outcome) {
    return outcome.inputExhausted ? kOutOfKeys : outcome.status;
}

Played play(std::string_view keys, std::optional<std::uint32_t> seed,
            HeadlessHost::ReadObserver observe) {
    KeyScript script = parseKeys(keys);
    if (!script.error.empty()) throw std::invalid_argument(script.error);
    pc::Machine m;
    if (seed) m.fixRandomizeSeed(*seed);
    Played p;
    HeadlessHost host(std::move(script.keys));
    host.setTranscript(&p.transcript);
    if (observe) host.addReadObserver(std::move(observe));
    const pc::Outcome outcome = pc::runProgram(m, host, zarn::zarn2);
    p.status = exitStatus(outcome);
    p.outOfKeys = outcome.inputExhausted;
    p.report = outcome.report;
    host.finish(m, p.status);
    p.reads = host.reads();
    p.emulated = m.now;
    return p;
}

}  // namespace frontends
