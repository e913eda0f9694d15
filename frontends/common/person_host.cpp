/*
 * Joins the real-time clock to the logging session; openStartLog must run first, since the
 * constructor takes the starting plan from the options.
 */
#include "frontends/common/person_host.h"

#include "frontends/keylog/save_files.h"

namespace frontends {

// The session is built on clock_, so clock_ must stay declared first; the callbacks hold `this`,
// so the host must not move.
PersonHost::PersonHost(InputSource& input, Presenter& presenter, const Options& o, RealTime realNow,
                       std::shared_ptr<keylog::SaveStore> saves)
    : clock_(input, presenter, std::move(realNow)),
      session_(clock_,
               {saves ? std::move(saves) : std::make_shared<keylog::SaveFolder>(), o.record}) {
    input.onChord([this](keylog::Ask a) { session_.ask(a); });
    clock_.interruptWhen([this] { return session_.asked(); });
    if (o.startLog)
        session_.startFrom(*o.startLog, o.replay.has_value(), o.resume.value_or(*o.replay));
}

std::string openStartLog(Options& o) {
    // Resume wins when both are given.
    const std::optional<std::string>& path = o.resume ? o.resume : o.replay;
    // Empty also means success.
    if (!path) return {};
    keylog::LoadedLog loaded = keylog::readLog(*path, o.resume.has_value());
    if (!loaded.error.empty()) return loaded.error;
    o.startLog = std::make_shared<const keylog::ReplayPlan>(std::move(loaded.plan));
    return {};
}

}  // namespace frontends
