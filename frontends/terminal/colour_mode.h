// How many colours the terminal shows, and a colour as the SGR parameters of that mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "render/colours.h"

namespace frontends::terminal {

enum class ColourMode { Ansi16, Palette256, TrueColour };

// What the environment says: COLORTERM=truecolor or 24bit, a TERM of "*-direct", "*256color*",
// "linux" (the console: 16), or nothing certain (nullopt: ask the terminal).
std::optional<ColourMode> colourModeFromEnvironment(std::string_view colorterm,
                                                    std::string_view term);

// The name of --colours: "24bit", "256", "16".
std::optional<ColourMode> colourModeFromName(std::string_view name);

// The question that finds out whether the terminal takes 24-bit colour: it sets a colour and
// asks for it back (DECRQSS), then asks for the device attributes, which every terminal answers,
// so the end of the answers is known without waiting out the time limit.
inline constexpr std::string_view kColourQuery = "\x1b[48;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m\x1b[c";

// What the answers to kColourQuery say. Only well-formed replies count (in 7-bit or 8-bit C1
// form): a DECRQSS report that the 24-bit background is in force, and the device attributes,
// which come last. Anything else among them (a terminal's garbage, keys typed) means nothing.
struct ColourAnswers {
    bool trueColour = false;  // the terminal kept the 24-bit colour
    bool complete = false;    // the device attributes (the last answer) have come
};
ColourAnswers readColourAnswers(std::string_view answers);

// "38;2;r;g;b", "38;5;n" or "31" (foreground); "48;...", "41" likewise for the background.
std::string sgrColour(ColourMode mode, render::Rgb c, bool background);

// The colour the terminal shows for `c` in `mode`: `c` itself in 24-bit colour, else the
// palette entry it becomes (so that changes too small to show need not be sent).
render::Rgb shownAs(ColourMode mode, render::Rgb c);

// The nearest entries of the xterm 256-colour table and of the 16 ANSI colours.
int nearest256(render::Rgb c);
int nearest16(render::Rgb c);

}  // namespace frontends::terminal
