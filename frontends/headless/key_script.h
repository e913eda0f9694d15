// The headless player's key language: "ab{Enter}{wait 500}{Down}{Break}{{".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontends {

struct ScriptKey {
    std::vector<std::uint8_t> bytes;  // what ReadKey returns: one character, or 0 and a scan code
    bool ctrlBreak = false;
    int waitMs = -1;  // >= 0: arrives that long after the previous key was read
};

struct KeyScript {
    std::vector<ScriptKey> keys;
    std::string error;  // empty when the text was good
};

// Reads the key language a piece at a time, so a script of any length (a keys file of a
// hundred million keys, /dev/zero) costs the memory of one buffer, not of its keys.
class KeyReader {
  public:
    // Fills `buffer` with up to `size` bytes of the text: returns how many, 0 at its end, or -1
    // on a read error (errno tells which).
    using Read = std::function<long(char* buffer, std::size_t size)>;

    // `finalLineEnd`: one line end at the very end of the text is not a key (a file's last line).
    KeyReader(Read read, bool finalLineEnd);

    // The next key; nothing at the end of the text or at an error.
    std::optional<ScriptKey> next();
    // Why the keys stopped before the end: the text is malformed there (error() says how).
    bool malformed() const { return !error_.empty() && readErrno_ == 0; }
    // The errno of a failed read, 0 when none failed.
    int readErrno() const { return readErrno_; }
    const std::string& error() const { return error_; }

  private:
    // Makes at least `n` bytes available from pos_ unless the text ends first; false if it did.
    bool have(std::size_t n);
    // The index of `c` at or after pos_ + from, looking no further than `limit` bytes from pos_.
    std::size_t find(char c, std::size_t from, std::size_t limit);
    bool atFinalLineEnd();
    std::optional<ScriptKey> fail(std::string error);

    Read read_;
    bool finalLineEnd_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t consumed_ = 0;  // bytes of the text before buffer_
    bool ended_ = false;
    int pendingWait_ = -1;
    std::string error_;
    int readErrno_ = 0;
};

KeyScript parseKeys(std::string_view text);
// The text that parseKeys turns back into `keys`: named keys by name, '{' as "{{", every other
// character as itself.
std::string formatKeys(const std::vector<ScriptKey>& keys);

}  // namespace frontends
