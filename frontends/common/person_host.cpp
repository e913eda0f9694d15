#include "frontends/common/person_host.h"

#include <sys/stat.h>

#include "frontends/common/whole_number.h"
#include "frontends/keylog/save_files.h"
#include "lang/catalogue.h"

namespace frontends {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// --continue and --resume N as the file they name; an error line when there is none.
std::string findStartFile(Options& o) {
    if (o.continueLast) {
        if (o.resume || o.replay)
            return "--continue plays on from the autosave: not with --resume or --replay";
        std::string error;
        const std::string path = keylog::autosavePath(error);
        if (path.empty()) return error;
        if (!exists(path))
            return "no game to continue yet: the last game is kept when it ends or is left";
        o.resume = path;
        return {};
    }
    if (!o.resume || exists(*o.resume)) return {};
    const std::optional<unsigned> n = wholeNumber<unsigned>(*o.resume);
    if (!n) return {};
    const std::vector<keylog::SavedSlot> slots = keylog::SaveFolder().slots();
    if (*n < 1 || *n > slots.size())
        return "there is no slot " + *o.resume + " (zarn2 --saves lists " +
               std::to_string(slots.size()) + ")";
    o.resume = slots[*n - 1].where;
    return {};
}

}  // namespace

std::string listSaves() {
    std::string out;
    int n = 0;
    for (const keylog::SavedSlot& s : keylog::SaveFolder().slots()) {
        const menu::Slot& shown = s.shown;
        out += std::to_string(++n) + "  " + shown.made + "  " + std::string(lang::line("uroven")) +
               " " + std::to_string(shown.level) + "  " + shown.place;
        if (shown.autosave) out += "  (" + std::string(lang::line("minula hra")) + ")";
        if (!shown.name.empty()) out += "  \"" + shown.name + "\"";
        out += "\n";
    }
    return out;
}

PersonHost::PersonHost(InputSource& input, Presenter& presenter, const Options& o, RealTime realNow,
                       std::shared_ptr<keylog::SaveStore> saves)
    : clock_(input, presenter, std::move(realNow)),
      session_(clock_,
               {saves ? std::move(saves) : std::make_shared<keylog::SaveFolder>(), o.record}) {
    input.onChord([this](keylog::Ask a) { session_.ask(a); });
    clock_.interruptWhen([this] { return session_.asked(); });
    if (o.startLog)
        session_.startFrom(*o.startLog, o.replay.has_value());
    else if (keylog::SaveStore* s = session_.saves(); s && s->hasAutosave())
        session_.offerContinue();
}

std::string openStartLog(Options& o) {
    if (const std::string error = findStartFile(o); !error.empty()) return error;
    const std::optional<std::string>& path = o.resume ? o.resume : o.replay;
    if (!path) return {};
    keylog::LoadedLog loaded = keylog::readLog(*path, o.resume.has_value());
    if (!loaded.error.empty()) return loaded.error;
    if (o.resume) {
        if (const std::string why = keylog::verifyReplay(loaded.plan); !why.empty())
            return *path + ": " + why;
    }
    o.startLog = std::make_shared<const keylog::ReplayPlan>(std::move(loaded.plan));
    return {};
}

}  // namespace frontends
