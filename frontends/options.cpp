/*
 * Turns the command line into an Options and then readies the log a game starts from. parseOptions
 * looks words up in the front-end table and optionTable, whose rows carry the function that stores
 * their value; errors travel as strings, empty for success. Whether options fit the front-end is
 * checked in parseOptions as far as the words decide it, and in optionsFit once one is chosen.
 * openStartLog finds and reads the log, proves it when it is to be resumed, and fills the StartLog
 * that languageToPlay also reads.
 */
#include "frontends/options.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <new>

#include "frontends/common/language_choice.h"
#include "frontends/common/output_file.h"
#include "frontends/common/whole_number.h"
#include "frontends/front_ends.h"
#include "frontends/keylog/fiber.h"
#include "frontends/keylog/log_link.h"
#include "frontends/keylog/parked_game.h"
#include "frontends/keylog/replay.h"
#include "frontends/keylog/save_files.h"
#include "lang/catalogue.h"
#include "lang/locale.h"

namespace frontends {

namespace {

// The test asks whether a number was read, not whether it is zero, so seed 0 is kept. A refused
// text leaves the field empty, even after an earlier good --seed.
std::string takeSeed(Options& o, const std::string& s) {
    o.seed = wholeNumber<std::uint32_t>(s);
    if (!o.seed) return "--seed takes a whole number from 0 to 4294967295, not '" + s + "'";
    return {};
}

// "cs or en", "cs, de or en".
std::string languageCodes() {
    const std::vector<std::string_view> codes = lang::codes();
    return spokenList({codes.begin(), codes.end()}, "or");
}

// Checked before it is stored, because languageToPlay returns this code without asking again
// whether an edition exists.
std::string takeLanguage(Options& o, const std::string& code) {
    const std::vector<std::string_view> codes = lang::codes();
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
        return "--lang takes " + languageCodes() + ", not '" + code + "'";
    o.language = code;
    return {};
}

// A speed `option` takes into `speed`: `least` to RealTimeClock::kMostSpeed times real time.
std::string takeSpeed(std::string_view option, int least, const std::string& s, int& speed) {
    // `speed` changes only after both bounds hold, so a refused value leaves it as it was. With
    // `least` 2, as --fast-forward passes, "1" is read as a number and still refused.
    const std::optional<int> n = wholeNumber<int>(s);
    constexpr int most = RealTimeClock::kMostSpeed;
    if (!n || *n < least || *n > most)
        return std::string(option) + " takes a whole number from " + std::to_string(least) +
               " to " + std::to_string(most) + ", not '" + s + "'";
    speed = *n;
    return {};
}

std::string takeReplaySpeed(Options& o, const std::string& s) {
    return takeSpeed("--replay-speed", 1, s, o.replaySpeed);
}

std::string takeFastForward(Options& o, const std::string& s) {
    return takeSpeed("--fast-forward", 2, s, o.fastForward);
}

std::string takeSite(Options& o, const std::string& url) {
    if (std::string error = keylog::badSite(url); !error.empty()) return error;
    o.site = url;
    return {};
}

std::string takeColours(Options& o, const std::string& s) {
    if (s != "24bit" && s != "256" && s != "16")
        return "--colours takes 24bit, 256 or 16, not '" + s + "'";
    o.colours = s;
    return {};
}

// An option whose value is kept as it is.
template <std::optional<std::string> Options::*field>
std::string keep(Options& o, const std::string& value) {
    // An empty value still fills the optional, so the option counts as given in later checks.
    o.*field = value;
    return {};
}

// A switch that takes no value: it turns its field on.
template <bool Options::*field>
std::string turnOn(Options& o, const std::string&) {
    o.*field = true;
    return {};
}

// "--colours belongs to --terminal", and with a front-end chosen by itself, what to do.
std::string misfit(std::string_view option, const FrontEndSet& owners, std::string_view chosen) {
    // `owners` must hold a name when `chosen` is given, since at(0) throws on an empty list. The
    // switch suggested is that of the first owner in the set.
    std::string line = std::string(option) + " belongs to " + owners.switches();
    if (!chosen.empty())
        line += ", and the " + std::string(chosen) + " was chosen; add --" +
                std::string(owners.names().at(0)) + " to play there";
    return line;
}

// Any failure of stat counts as absent, a folder that may not be searched included; a directory
// counts as existing.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The file of the log to start from: --resume's or --replay's, and --continue and --resume N as
// the file they name; none when no option names one (an empty value is a file, which then fails
// to open); an error line when there is none where one is asked for.
std::string findStartFile(const Options& o, std::optional<std::string>& where) {
    if (o.continueLast) {
        if (o.resume || o.replay)
            return "--continue plays on from the autosave: not with --resume or --replay";
        std::string error;
        // An empty path means that `error` says why. A path alone does not promise a file, hence
        // the separate test for a game to continue.
        const std::string path = keylog::autosavePath(error);
        if (path.empty()) return error;
        if (!exists(path))
            return "no game to continue yet: the last game is kept when it ends or is left";
        where = path;
        return {};
    }
    where = o.resume ? o.resume : o.replay;
    // An existing file wins over a slot number: with a file named "3" here, `--resume 3` opens
    // that file. --replay's value is passed on without a look at the disk.
    if (!o.resume || exists(*o.resume)) return {};
    const std::optional<unsigned> n = wholeNumber<unsigned>(*o.resume);
    // Neither a file nor a number: `where` keeps the text, which readStartLog then tries as an
    // address or as a file.
    if (!n) return {};
    // Slots count from 1 in the order listSaves prints them, so "3" is slots[2]. The range test
    // must come before the index, as 0 - 1 would wrap round in unsigned arithmetic.
    const std::vector<keylog::SavedSlot> slots = keylog::SaveFolder().slots();
    if (*n < 1 || *n > slots.size())
        return "there is no slot " + *o.resume + " (zarn2 --saves lists " +
               std::to_string(slots.size()) + ")";
    where = slots[*n - 1].where;
    return {};
}

// The log of --resume or --replay: a file, or the page's address that carries one (--link's).
keylog::LoadedLog readStartLog(const std::string& path, bool mustBeClosed) {
    // A file that exists is read as a file even if its name looks like an address. Text without
    // the address's mark goes to readLog too, which has to report a file that is not there.
    if (exists(path) || path.find(keylog::kLinkLog) == std::string::npos)
        return keylog::readLog(path, mustBeClosed);
    const keylog::LinkedLog linked = keylog::logOfLink(path);
    if (!linked.error.empty()) return {{}, "the link: " + linked.error, {}, 0};
    return keylog::parseLog(linked.log, "the link", mustBeClosed);
}

}  // namespace

// With `every_` set, the names are not looked at, so any name at all is contained.
bool FrontEndSet::contains(std::string_view frontEnd) const {
    return every_ || std::find(names_.begin(), names_.end(), frontEnd) != names_.end();
}

std::string spokenList(const std::vector<std::string>& items, std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before an item, so one item has none and no items give an empty
        // string. With three items, i = 1 puts ", " (2 is not 3) and i = 2 puts the last word (3
        // is 3).
        if (i > 0) out += i + 1 == items.size() ? " " + std::string(last) + " " : ", ";
        out += items[i];
    }
    return out;
}

std::string FrontEndSet::switches() const {
    std::vector<std::string> all;
    for (std::string_view name : names()) all.push_back("--" + std::string(name));
    return spokenList(all, "and");
}

// The table is built once, on the first call, and lives until the program ends, so pointers to its
// rows stay good. The two help strings must stand before `rows`, which uses them. An empty second
// column marks a switch: parseOptions then takes no value for it.
const std::vector<OptionRow>& optionTable() {
    // The languages are those of the catalogues compiled in.
    static const std::string languageHelp =
        "the language of the game's lines: " + languageCodes() +
        " (cs: Czech, the game's own); by default the one last chosen in the menu, else the "
        "locale's where there is an edition for it, else Czech; a replayed log plays in its own";
    static const std::string siteHelp =
        "where --link's page is hosted; by default " + keylog::defaultSite() +
        ", where make serve serves it (this build publishes no page of its own)";
    static const std::vector<OptionRow> rows = {
        {"--colours", "MODE", "24bit, 256 or 16 colours, instead of what the terminal says",
         frontEndNamed("terminal"), takeColours},
        {"--ascii", "",
         "ASCII stand-ins for the PC's glyphs (the default when the locale is not UTF-8)",
         frontEndNamed("terminal"), turnOn<&Options::ascii>},
        {"--resume", "FILE",
         "play on from a save (a key log), or from slot FILE when it is a number that --saves "
         "lists, or from the save in the page's address FILE (--link's)",
         kPersons, keep<&Options::resume>},
        {"--continue", "", "play on from where the last game was left (its autosave)", kPersons,
         turnOn<&Options::continueLast>},
        {"--saves", "", "list the save slots, newest first (number, date, level, place), and end",
         kEveryFrontEnd, turnOn<&Options::listSaves>},
        {"--link", "FILE",
         "print the address that plays the save FILE on the web page (its key log compressed "
         "in the address, which the page plays on as --resume does; add &watch to it to watch it "
         "at its pace), and end",
         kEveryFrontEnd, keep<&Options::link>},
        {"--site", "URL", siteHelp, kEveryFrontEnd, takeSite,
         "where --link's page is hosted; by default the address zarn2 was built with "
         "(-DZARN2_SITE_URL), which zarn2 --help shows"},
        {"--record", "FILE", "keep the log of the whole game in FILE as it is played", kPersons,
         keep<&Options::record>},
        {"--replay", "FILE",
         "play a log (or the one in the page's address FILE) back at its recorded pace; Space "
         "pauses it, Tab held fast-forwards, any other key takes over",
         kPersons, keep<&Options::replay>},
        {"--replay-speed", "N",
         "with --replay: play the whole log N times faster than it was recorded (1 to 64)",
         kPersons, takeReplaySpeed},
        {"--fast-forward", "N",
         "how many times faster than real time the game runs while Tab is held (a long press "
         "on the page's picture), through titles, fades and animations: 2 to 64, 8 by default",
         kPersons, takeFastForward},
        {"--keys", "KEYS",
         "the keys to type; a character stands for itself, and {Enter} {Esc} {Backspace} "
         "{Tab} {Space} {Up} {Down} {Left} {Right} {PgUp} {PgDn} {Home} {End} {Ins} {Del} "
         "{F1}..{F10} are those keys, {Break} is Ctrl-Break, {{ is a '{', and {wait N} makes "
         "the next key arrive N ms after the last read; a key log ({log 1 clock C} first) "
         "times its keys with {at T}, T ns of emulated time, and ends with {end T}",
         frontEndNamed("headless"), keep<&Options::keys>},
        {"--keys-file", "FILE", "the keys from a file (one final line end is ignored)",
         frontEndNamed("headless"), keep<&Options::keysFile>},
        {"--transcript", "FILE", "write the screen at every key read ('-': standard output)",
         frontEndNamed("headless"), keep<&Options::transcript>},
        {"--dump", "DIR", "write DIR/NNNN.a000, .dac and .b800 at every key read",
         frontEndNamed("headless"), keep<&Options::dumpDir>},
        {"--shots", "DIR", "write DIR/NNNN.png at every key read", frontEndNamed("headless"),
         keep<&Options::shotsDir>},
        {"--time", "",
         "print the emulated play time on standard output at the end, as H:MM:SS.mmm and the "
         "nanoseconds (\"0:12:34.567 (754567123456 ns)\"): a key log's {end T}, else the moment "
         "the game ended (or the keys ran out)",
         frontEndNamed("headless"), turnOn<&Options::time>},
        {"--seed", "N", "the value Randomize takes instead of the clock (0 to 4294967295)",
         kEveryFrontEnd, takeSeed},
        {"--lang", "CODE", languageHelp, kEveryFrontEnd, takeLanguage},
    };
    return rows;
}

// The whole word must match, so a value joined on with '=' is not found. Null means that there is
// no such option.
const OptionRow* optionByName(std::string_view name) {
    for (const OptionRow& row : optionTable())
        if (row.name == name) return &row;
    return nullptr;
}

FrontEndSet frontEndsOf(const OptionRow& option) {
    return frontEndsIn(frontEndTable(), option);
}

// Names come out in the order of `frontEnds`, which decides the switch that misfit suggests. A
// front-end gets an option through its owner or by listing it in `alsoTakes`, so a row that is no
// person's can still take an option of kPersons.
FrontEndSet frontEndsIn(const std::vector<FrontEndRow>& frontEnds, const OptionRow& option) {
    if (option.owner.of == OptionOwner::Of::everyFrontEnd) return FrontEndSet::everyFrontEnd();
    std::vector<std::string_view> names;
    for (const FrontEndRow& f : frontEnds) {
        const bool owns = option.owner.of == OptionOwner::Of::persons
                              ? f.person
                              : f.name == option.owner.frontEnd;
        const bool takes =
            std::find(f.alsoTakes.begin(), f.alsoTakes.end(), option.name) != f.alsoTakes.end();
        if (owns || takes) names.push_back(f.name);
    }
    return FrontEndSet(std::move(names));
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        if (const FrontEndRow* f = frontEndBySwitch(a)) {
            // Naming the same front-end twice is accepted; a second, different one is an error.
            if (!o.frontEnd.empty() && o.frontEnd != f->name)
                r.error = a + " cannot be combined with another front-end";
            o.frontEnd = f->name;
            continue;
        }
        const OptionRow* row = optionByName(a);
        if (!row) {
            r.error = "unknown option '" + a + "' (see zarn2 --help)";
            break;
        }
        std::string value;
        if (!row->value.empty()) {
            // The next word is the value whatever it looks like, as --transcript's "-" needs, and
            // `++i` keeps it from being read as an option.
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                break;
            }
            value = args[++i];
        }
        r.error = row->take(o, value);
        // Kept for the check after the loop and for optionsFit, as the front-end's switch may come
        // later in the line than the option.
        if (const FrontEndSet owners = frontEndsOf(*row); !owners.every())
            o.owned.emplace_back(row->name, owners);
    }
    if (!r.error.empty()) return r;
    // These pairs are compared after the loop so that the order of the words does not matter. The
    // first clash found is the one told. A replay speed of 1 counts as not given.
    if (o.site && !o.link)
        r.error = "--site says where --link's page is: it goes with --link";
    else if (o.keys && o.keysFile)
        r.error = "--keys and --keys-file cannot be combined";
    else if (o.resume && o.replay)
        r.error = "--resume and --replay cannot be combined";
    else if (o.replaySpeed != 1 && !o.replay)
        r.error = "--replay-speed belongs to --replay";
    else if ((o.resume || o.replay) && o.seed)
        r.error = "--seed cannot be combined with a log, which fixes its own clock";
    if (!r.error.empty()) return r;
    // An option of front-ends that are never chosen by themselves needs one of them named; the
    // others are checked once the choice is made (optionsFit).
    for (const auto& [option, owners] : o.owned) {
        // An empty `chosenWhen` marks a front-end that is not chosen by itself. With none named,
        // one owner that can be chosen is enough to let the option through for now; with one
        // named, that one must be an owner.
        bool choosable = false;
        for (const FrontEndRow& f : frontEndTable())
            choosable = choosable || (!f.chosenWhen.empty() && owners.contains(f.name));
        if (o.frontEnd.empty() ? !choosable : !owners.contains(o.frontEnd)) {
            r.error = misfit(option, owners, {});
            break;
        }
    }
    return r;
}

// Numbers count from 1 over the same list findStartFile indexes, so they hold for --resume until
// the saves change. No saves give an empty string.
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

// `o.link` must be set. The log is parsed and proved to load before an address is made, but it is
// `text`, not the parsed plan, that goes into the link.
std::string linkToPrint(const Options& o, std::string& error) {
    // The file as it is, byte for byte: the page reads what a save on disk holds.
    const std::string text = keylog::readLogText(*o.link, error);
    if (!error.empty()) return {};
    const keylog::LoadedLog loaded = keylog::parseLog(text, *o.link, true);
    error = loaded.error.empty() ? keylog::proveLoads(loaded) : loaded.error;
    if (!error.empty()) return {};
    const keylog::Link link = keylog::linkOf(text, o.site ? *o.site : keylog::defaultSite());
    // Text and error are passed on separately: an address that linkOf made is returned even when
    // it comes with an error.
    error = link.error.empty() ? std::string() : *o.link + ": " + link.error;
    return link.text.empty() ? std::string() : link.text + "\n";
}

namespace {

// The save --resume names replayed to prove it before any front-end opens; where a game can be
// parked, in the language it is to be played in, and kept for the session to play on, so that
// the save is replayed once. Proved here for as long as a replay goes without saying that it is
// loading: a longer one (hours on an animated screen) goes on in the session, where the
// front-end shows how far it has come, and a save that then does not load ends the game there.
std::string proveResume(const Options& o, StartLog& start, const keylog::LoadedLog& loaded) {
    if (!keylog::Fiber::kAvailable) return keylog::proveLoads(loaded);
    // The reason told when the replay ends the game without throwing; a ReplayFailed puts its own
    // in its place.
    std::string_view why = keylog::kEndsBeforeTheSave;
    bool roomForAGame = true;
    {
        // Must stand before the game is made, and its block must end before the message below is
        // looked up, for the two may be in different languages.
        const lang::Choosing playing(languageToPlay(o, start));
        try {
            start.game = keylog::ParkedGame::replaying(loaded.plan);
            // Two results pass: replayOn returns true, or the time is up with the game still
            // going. False with the game over falls through to the failure below.
            if (start.game->replayOn(std::chrono::steady_clock::now() +
                                     keylog::Replay::kProgressEvery) ||
                !start.game->over())
                return {};
        } catch (const keylog::ReplayFailed& f) {
            why = f.reason;
        } catch (const std::bad_alloc&) {
            roomForAGame = false;  // no room for a parked game's stack
        }
    }
    // Drops the failed game so that the session cannot find it in `start`.
    start.game.reset();
    // Proved then as where no game can be parked, and told in the command line's language.
    if (!roomForAGame) return keylog::proveLoads(loaded);
    return keylog::whyNotLoaded(loaded, lang::message(why));
}

}  // namespace

std::string openStartLog(const Options& o, StartLog& start) {
    // Tested first, so that a record file that cannot be written is told before a replay that may
    // take a while.
    if (o.record && replaceable(*o.record) != 0)
        return "cannot record to " + *o.record + ": " + failureReason(kNotAFile);
    if (const std::string error = findStartFile(o, start.where); !error.empty()) return error;
    if (!start.where) return {};
    const bool resuming = !o.replay;  // --resume or --continue
    keylog::LoadedLog loaded = readStartLog(*start.where, resuming);
    if (!loaded.error.empty()) return loaded.error;
    if (resuming) {
        // The proof reads loaded.plan, so it must come before the move below, which empties only
        // the plan and leaves endLine to be copied. A failed proof leaves start.plan unset.
        if (const std::string why = proveResume(o, start, loaded); !why.empty()) return why;
    }
    start.plan = std::make_shared<const keylog::ReplayPlan>(std::move(loaded.plan));
    start.endLine = loaded.endLine;
    return {};
}

// misfit gets the front-end's name only when no switch named it, which adds the advice on what to
// type.
std::string optionsFit(const Options& o, std::string_view frontEnd) {
    for (const auto& [option, owners] : o.owned)
        if (!owners.contains(frontEnd))
            return misfit(option, owners, o.frontEnd.empty() ? frontEnd : "");
    return {};
}

// The first source that answers wins: --lang, the replayed log, Czech for headless, the remembered
// choice, the locale. For a replay, openStartLog must have set start.plan, or the log's language
// is passed over. proveResume calls this before the plan is set, which does no harm as a resumed
// log's language is not asked for.
std::string languageToPlay(const Options& o, const StartLog& start) {
    if (o.language) return *o.language;
    if (o.replay && start.plan && isLanguage(start.plan->header.language))
        return start.plan->header.language;
    // Without --lang or a log's language, a headless run thus depends on neither the remembered
    // choice nor the locale.
    if (o.frontEnd == "headless") return std::string(lang::kCzech);
    if (std::optional<std::string> remembered = rememberedLanguage()) return *remembered;
    return std::string(lang::languageForLocale(lang::localeOfEnvironment()));
}

}  // namespace frontends
