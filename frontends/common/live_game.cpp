/*
 * Wires a person's game together: chords go from the input source to the session, and the clock
 * asks the session whether a request is waiting. With a log the game starts from it; otherwise an
 * autosave, if the store has one, is offered.
 */
#include "frontends/common/live_game.h"

#include "frontends/keylog/save_files.h"

namespace frontends {

LiveGame::LiveGame(InputSource& input, Presenter& presenter, const PersonStart& start,
                   RealTime realNow, std::function<std::string(std::string_view)> keepLanguage)
    : clock_(input, presenter, std::move(realNow)),
      session_(clock_, {start.saves ? start.saves : std::make_shared<keylog::SaveFolder>(),
                        start.record, std::move(keepLanguage)}) {
    clock_.setSpeeds(start.fastForward, start.replaySpeed);
    // Both callbacks hold `this`, so the object must stay where it was built.
    input.onChord([this](keylog::Ask a) { session_.ask(a); });
    clock_.interruptWhen([this] { return session_.asked(); });
    if (start.log)
        session_.startFrom(*start.log, start.paced, start.where, start.game, start.endLine);
    else if (keylog::SaveStore* s = session_.saves(); s && s->hasAutosave())
        session_.offerContinue();
}

}  // namespace frontends
