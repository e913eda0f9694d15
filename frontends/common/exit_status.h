// How zarn2 ends: its exit statuses, each defined once with what it means, and the table of them
// that --help, the player's manual and the man page show.
#pragma once

namespace frontends {

struct ExitStatus {
    int number;           // the exit status (kNoOneNumber: a row of several, named by `shownAs`)
    const char* meaning;  // as the tables show it
    const char* shownAs = nullptr;  // the status column where it is no one number

    // A status is used as its number (return kCannotStart; end.status == kCtrlBreak).
    constexpr operator int() const { return number; }
};

inline constexpr int kNoOneNumber = -1;

inline constexpr ExitStatus kGameEnded{0, "the game ended, or the player quit"};
inline constexpr ExitStatus kCtrlBreak{255, "Ctrl-Break"};  // the game's own end on Ctrl-Break
inline constexpr ExitStatus kBadCommandLine{2, "a bad command line"};
inline constexpr ExitStatus kOutOfKeys{3, "the headless player ran out of keys"};
inline constexpr ExitStatus kInputEnded{
    4, "the front-end's input ended (end of input, hang-up, the window's display lost)"};
inline constexpr ExitStatus kCannotStart{
    5, "the front-end cannot start here (no display, no terminal, built without it) or failed"};
inline constexpr ExitStatus kKilledBySignal{
    kNoOneNumber,
    "killed by SIGTERM, or any other signal whose default action ends a program (SIGQUIT, "
    "SIGUSR1, SIGALRM, a real-time signal...), in the terminal or plain mode: the terminal is put "
    "back first",
    "signal"};
inline constexpr ExitStatus kRunTimeError{
    kNoOneNumber,
    "the run-time error of that number, reported on stderr (101 disk write error, 160 device "
    "write fault, 203 heap overflow); 101 or 160 also when the headless player cannot write its "
    "--transcript, or a --dump or --shots file (told on the line before; no part of that file "
    "is left)",
    "other"};

// The table, in the order it is shown.
inline constexpr ExitStatus kExitStatuses[] = {
    kGameEnded,  kCtrlBreak,   kBadCommandLine, kOutOfKeys,
    kInputEnded, kCannotStart, kKilledBySignal, kRunTimeError,
};

}  // namespace frontends
