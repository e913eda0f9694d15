#include "frontends/options.h"

#include <charconv>

#include "frontends/front_ends.h"

namespace frontends {

namespace {

std::string takeSeed(Options& o, const std::string& s) {
    std::uint32_t seed = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, seed);
    if (ec != std::errc() || p != end || s.empty())
        return "--seed takes a whole number from 0 to 4294967295, not '" + s + "'";
    o.seed = seed;
    return {};
}

std::string takeColours(Options& o, const std::string& s) {
    if (s != "24bit" && s != "256" && s != "16")
        return "--colours takes 24bit, 256 or 16, not '" + s + "'";
    o.colours = s;
    return {};
}

}  // namespace

const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> rows = {
        {"--colours", "MODE", "24bit, 256 or 16 colours, instead of what the terminal says",
         "terminal", takeColours},
        {"--ascii", "",
         "ASCII stand-ins for the PC's glyphs (the default when the\nlocale is not UTF-8)",
         "terminal",
         [](Options& o, const std::string&) {
             o.ascii = true;
             return std::string();
         }},
        {"--seed", "N", "the value Randomize takes instead of the clock (0 to 4294967295)", "",
         takeSeed},
        {"--keys", "KEYS",
         "the keys to type; a character stands for itself, and\n"
         "{Enter} {Esc} {Backspace} {Tab} {Space} {Up} {Down} {Left}\n"
         "{Right} {PgUp} {PgDn} {Home} {End} {Ins} {Del} {F1}..{F10}\n"
         "are those keys, {Break} is Ctrl-Break, {{ is a '{', and\n"
         "{wait N} makes the next key arrive N ms after the last read",
         "headless",
         [](Options& o, const std::string& v) {
             o.keys = v;
             return std::string();
         }},
        {"--keys-file", "FILE", "the keys from a file (one final line end is ignored)", "headless",
         [](Options& o, const std::string& v) {
             o.keysFile = v;
             return std::string();
         }},
        {"--transcript", "FILE", "write the screen at every key read ('-': standard output)",
         "headless",
         [](Options& o, const std::string& v) {
             o.transcript = v;
             return std::string();
         }},
        {"--dump", "DIR", "write DIR/NNNN.a000, .dac and .b800 at every key read", "headless",
         [](Options& o, const std::string& v) {
             o.dumpDir = v;
             return std::string();
         }},
        {"--shots", "DIR", "write DIR/NNNN.png at every key read", "headless",
         [](Options& o, const std::string& v) {
             o.shotsDir = v;
             return std::string();
         }},
    };
    return rows;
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
            if (!o.frontEnd.empty() && o.frontEnd != f->name)
                r.error = a + " cannot be combined with another front-end";
            o.frontEnd = f->name;
            continue;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : optionTable())
            if (candidate.name == a) row = &candidate;
        if (!row) {
            r.error = "unknown option '" + a + "' (see zarn2 --help)";
            break;
        }
        std::string value;
        if (!row->value.empty()) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                break;
            }
            value = args[++i];
        }
        r.error = row->take(o, value);
        if (!row->frontEnd.empty()) o.owned.emplace_back(row->name, row->frontEnd);
    }
    if (!r.error.empty()) return r;
    if (o.keys && o.keysFile) {
        r.error = "--keys and --keys-file cannot be combined";
        return r;
    }
    // An option of a front-end that is never chosen by itself needs that front-end named; the
    // others are checked once the choice is made (optionsFit).
    for (const auto& [option, owner] : o.owned) {
        const FrontEndRow* f = frontEndByName(owner);
        if (o.frontEnd.empty() ? f && f->chosenWhen.empty() : o.frontEnd != owner) {
            r.error = optionsFit(o, o.frontEnd.empty() ? std::string_view() : o.frontEnd);
            break;
        }
    }
    return r;
}

std::string optionsFit(const Options& o, std::string_view frontEnd) {
    for (const auto& [option, owner] : o.owned) {
        if (owner == frontEnd) continue;
        std::string line = std::string(option) + " belongs to --" + std::string(owner);
        if (!frontEnd.empty() && o.frontEnd.empty())
            line += ", and the " + std::string(frontEnd) + " was chosen; add --" +
                    std::string(owner) + " to play there";
        return line;
    }
    return {};
}

}  // namespace frontends
