/*
 * Runs one scripted game from key text to a filled Played record, and maps an outcome to an exit
 * status.
 */
#include "frontends/headless/play.h"

#include <stdexcept>

#include "frontends/common/exit_status.h"
#include "frontends/headless/headless_stage.h"
#include "frontends/keylog/key_script.h"

namespace frontends {

int exitStatus(const pc::Outcome& outcome) {
    return outcome.inputExhausted ? kOutOfKeys : outcome.status;
}

Played play(std::string_view keys, std::optional<std::uint32_t> seed,
            ScriptedHost::ReadObserver observe) {
    KeyScript script = parseKeys(keys);
    // A malformed script throws before a stage is built or a game starts.
    if (!script.error.empty()) throw std::invalid_argument(script.error);
    Played p;
    HeadlessStage stage(std::move(script));
    // The host keeps a pointer into p, so p is declared before stage and outlives it.
    stage.player().setTranscript(&p.transcript);
    if (observe) stage.player().addReadObserver(std::move(observe));
    const GameEnd end = playGame(stage, seed);
    p.status = end.status;
    p.outOfKeys = end.inputEnded;
    p.report = end.report;
    p.reads = stage.player().reads();
    p.emulated = end.emulated;
    return p;
}

}  // namespace frontends
