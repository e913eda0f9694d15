// How zarn2 ends: its exit statuses, one table for --help, the player's manual and the man page.
#pragma once

namespace frontends {

inline constexpr int kGameEnded = 0;  // the game ended, or the player quit
inline constexpr int kBadCommandLine = 2;
inline constexpr int kOutOfKeys = 3;    // the headless player ran out of keys
inline constexpr int kInputEnded = 4;   // the front-end's input ended
inline constexpr int kCannotStart = 5;  // the front-end cannot start here, or failed
inline constexpr int kCtrlBreak = 255;  // the game's own end on Ctrl-Break

struct ExitStatusRow {
    const char* status;
    const char* meaning;
};

// The table as the player's manual and the man page show it.
inline constexpr ExitStatusRow kExitStatuses[] = {
    {"0", "the game ended, or the player quit"},
    {"255", "Ctrl-Break"},
    {"2", "a bad command line"},
    {"3", "the headless player ran out of keys"},
    {"4", "the front-end's input ended (end of input, hang-up, the window's display lost)"},
    {"5", "the front-end cannot start here (no display, no terminal, built without it) or failed"},
    {"signal",
     "killed by SIGTERM, or any other signal whose default action ends a program (SIGQUIT, "
     "SIGUSR1, SIGALRM, "
     "a real-time signal...), in the terminal or plain mode: the terminal is put back first"},
    {"other",
     "the run-time error of that number, reported on stderr (101 disk write error, 160 device "
     "write fault, 203 heap overflow); 101 or 160 also when the headless player cannot write its "
     "--transcript, or a --dump or --shots file (told on the line before; no part of that file "
     "is left)"},
};

}  // namespace frontends
