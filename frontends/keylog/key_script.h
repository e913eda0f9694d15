// The headless player's key language: "ab{Enter}{wait 500}{Down}{Break}{{".
//
// A key log (what a person's front-end records for saving and replaying) is a script in the same
// language that starts with a header, {log 1 clock C} or {log 1 seed S}, and times every key
// absolutely: {at T} makes the keys after it enter the keyboard queue at T ns of emulated time,
// {end T} says when the log was closed ({end T check H} adds a check of the machine's state then,
// which a save carries). In a log, line ends are layout, not keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"

namespace frontends {

struct ScriptKey {
    std::vector<std::uint8_t> bytes;  // what ReadKey returns: one character, or 0 and a scan code
    bool ctrlBreak = false;
    int waitMs = -1;    // >= 0: arrives that long after the previous key was read
    pc::Nanos at = -1;  // >= 0: enters the queue at that emulated time, even while the game is busy
};

// The same key of a log: the same bytes (or break) at the same moment.
inline bool sameKey(const ScriptKey& a, const ScriptKey& b) {
    return a.at == b.at && a.ctrlBreak == b.ctrlBreak && a.bytes == b.bytes;
}

// What a log's header fixes: the DOS clock at power-on (what Randomize reads), or the seed that
// --seed gave the recorded game; and the language it was played in ({log 1 clock C lang en}),
// which a replay plays in unless told otherwise. The language changes nothing the game does, so a
// log plays the same game in every language.
struct LogHeader {
    int version = 1;
    std::optional<std::uint32_t> clockAtStart;  // hundredths of a second since midnight
    std::optional<std::uint32_t> seed;
    std::string language = "cs";  // a code of lang::codes(); a header without one is Czech
};

// Two logs of one game: the same power-on (the language may differ).
inline bool sameGame(const LogHeader& a, const LogHeader& b) {
    return a.clockAtStart == b.clockAtStart && a.seed == b.seed;
}

inline constexpr int kLogVersion = 1;

// The latest moment a script may name ({at T}, {end T}, and its {wait N} added up): a century of
// emulated time, far beyond any game and far from where the emulated clock's 64 bits overflow.
inline constexpr pc::Nanos kLatestMoment = 100LL * 365 * 24 * 3600 * pc::kSecond;
// The most keys a key log may hold: a key a second for twelve days of play, far more than any
// game a person plays (100,000 keys are 42 hours), and a bound on the memory a log's keys take.
inline constexpr std::size_t kMaxLogKeys = 1u << 20;

struct KeyScript {
    std::vector<ScriptKey> keys;
    std::optional<LogHeader> log;           // set when the text is a key log
    pc::Nanos end = -1;                     // a log's {end T}: the emulated moment it was closed
    std::optional<std::uint64_t> endCheck;  // {end T check H}: the machine's state then
    std::string error;                      // empty when the text was good
};

KeyScript parseKeys(std::string_view text);

class KeyParser;

// A script read a piece at a time as its keys are needed, so that one of any length (a keys file
// of a hundred million keys, /dev/zero) costs the memory of a piece, not of all its keys. One line
// end at the very end of the text is not a key (a file's last line).
class KeyStream {
  public:
    // Fills `buffer` with up to `size` bytes of the text: returns how many, 0 at its end, or -1
    // on a read error (errno tells which).
    using Read = std::function<long(char* buffer, std::size_t size)>;

    explicit KeyStream(Read read);
    ~KeyStream();
    KeyStream(const KeyStream&) = delete;
    KeyStream& operator=(const KeyStream&) = delete;

    // Appends the next keys to `keys`; false when none came: the text ended, is malformed there
    // (error() says how) or could not be read (readErrno()).
    bool more(std::vector<ScriptKey>& keys);
    const std::string& error() const;
    int readErrno() const { return readErrno_; }
    // A key log's header, once the text's start has been read.
    const std::optional<LogHeader>& log() const;
    // A log's {end T}, once read; -1 before that, or when it has none.
    pc::Nanos end() const;

  private:
    Read read_;
    std::unique_ptr<KeyParser> parser_;
    std::string heldBack_;
    bool ended_ = false;
    int readErrno_ = 0;
};
// The text that parseKeys turns back into `keys`: named keys by name, '{' as "{{", control and
// non-ASCII bytes as {#N}, every other character as itself.
std::string formatKeys(const std::vector<ScriptKey>& keys);
// A log as text: the header line, one line for each moment at which keys arrived, and {end}.
std::string formatLog(const LogHeader& header, const std::vector<ScriptKey>& keys, pc::Nanos end,
                      std::optional<std::uint64_t> check = std::nullopt);
// The same in three pieces, so that a log kept on disk grows by what is new: the header line; the
// keys from keys[from] on (a key of the moment before them goes on its line); the {end} line,
// with the line end that closes the text (only that, for a log not closed: end < 0).
std::string formatLogHeader(const LogHeader& header);
std::string formatLogKeys(const std::vector<ScriptKey>& keys, std::size_t from);
std::string formatLogEnd(pc::Nanos end, std::optional<std::uint64_t> check = std::nullopt);

}  // namespace frontends
