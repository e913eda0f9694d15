#include <gtest/gtest.h>

#include "frontends/tty/esc_delay.h"
#include "frontends/tty/key_decoder.h"
#include "frontends/tty/tty_stage.h"

using frontends::tty::Key;
using frontends::tty::KeyDecoder;

namespace {

// The bytes ReadKey would return for the keys, one after the other; a Ctrl-Break as "B", a
// suspend as "Z".
std::vector<int> bytesOf(const std::vector<Key>& keys) {
    std::vector<int> out;
    for (const Key& k : keys) {
        if (k.ctrlBreak) out.push_back('B');
        if (k.suspend) out.push_back('Z');
        out.insert(out.end(), k.bytes.begin(), k.bytes.end());
    }
    return out;
}

std::vector<int> decodeAll(std::string_view bytes) {
    KeyDecoder d;
    auto keys = d.feed(bytes, 0);
    auto rest = d.expire(pc::kForever);
    keys.insert(keys.end(), rest.begin(), rest.end());
    return bytesOf(keys);
}

}  // namespace

TEST(KeyDecoder, SequencesOfTheCommonTerminalsAreThePcKeys) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        // xterm, VTE, tmux: normal and application cursor keys, with modifiers.
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {0, 0x48, 0, 0x50, 0, 0x4D, 0, 0x4B}},
        {"\x1bOA\x1bOD", {0, 0x48, 0, 0x4B}},
        {"\x1b[1;5A", {0, 0x48}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", {0, 0x47, 0, 0x4F, 0, 0x47, 0, 0x4F}},
        // VT220 keypad (screen, tmux, the Linux console) and rxvt's Home/End.
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {0, 0x47, 0, 0x4F, 0, 0x47, 0, 0x4F}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0, 0x52, 0, 0x53, 0, 0x49, 0, 0x51}},
        // Function keys: SS3 (xterm F1-F4), VT220 numbers, the Linux console's "ESC [ [".
        {"\x1bOP\x1bOS", {0, 0x3B, 0, 0x3E}},
        {"\x1b[11~\x1b[15~\x1b[17~\x1b[21~", {0, 0x3B, 0, 0x3F, 0, 0x40, 0, 0x44}},
        {"\x1b[[A\x1b[[E", {0, 0x3B, 0, 0x3F}},
        // Characters, Backspace as DEL, Enter, Ctrl-C as Ctrl-Break, Ctrl-Z to suspend.
        {"a\x7f\r", {'a', 8, 13}},
        {"x\x03\x1a", {'x', 'B', 'Z'}},
        // A typed character beyond ASCII becomes its code-page-437 code, if the PC has it.
        {"\xc3\xa9\xe2\x82\xac", {0x82}},
        // Answers of the terminal and unknown sequences type nothing.
        {"\x1b[?62;22c\x1bP1$r48:2::1:2:3m\x1b\\\x1b]11;rgb:0/0/0\a\x1b[5;10R\x1b[99~q", {'q'}},
        // The same answers from a terminal that sends 8-bit controls (C1 CSI, DCS, ST).
        {"\x9b?62;22c\x90"
         "1$r0m\x9c\x90"
         "1$r0m\x1b\\\x9b"
         "5;10Rq",
         {'q'}},
        // Alt with a key is Esc and the key.
        {"\x1bx", {27, 'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, ALoneEscIsTheEscKeyOnceItsTimeIsUp) {
    KeyDecoder d;
    EXPECT_TRUE(d.feed("\x1b", 1000).empty());
    EXPECT_EQ(d.deadline(), 1000 + KeyDecoder::kEscTimeout);
    EXPECT_LE(KeyDecoder::kEscTimeout, 25 * pc::kMilli);
    EXPECT_TRUE(d.expire(d.deadline() - 1).empty());
    EXPECT_EQ(bytesOf(d.expire(d.deadline())), std::vector<int>{27});
    EXPECT_EQ(d.deadline(), pc::kForever);
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsStillOneKey) {
    KeyDecoder d;
    EXPECT_TRUE(d.feed("\x1b[", 0).empty());
    EXPECT_TRUE(d.feed("5", 5 * pc::kMilli).empty());
    EXPECT_EQ(d.deadline(), 5 * pc::kMilli + KeyDecoder::kEscTimeout);  // from its last byte
    EXPECT_EQ(bytesOf(d.feed("~", 10 * pc::kMilli)), (std::vector<int>{0, 0x49}));
    // Esc and "[" typed by hand, too slowly for a terminal, are those two keys.
    d.feed("\x1b[", 0);
    EXPECT_EQ(bytesOf(d.expire(pc::kSecond)), (std::vector<int>{27, '['}));
}

TEST(KeyDecoder, TheTerminalsAnswerIsNeverTypedThoughItComesInPieces) {
    using frontends::tty::kRemoteEscTimeout;
    const auto ms = [](int n) { return n * pc::kMilli; };
    {
        // Its Esc came alone while an answer was owed: it waits as long as over a network.
        KeyDecoder d;
        d.setAnswerExpected(true);
        d.feed("\x1b", 0);
        EXPECT_EQ(d.deadline(), kRemoteEscTimeout);
        const auto keys = d.feed("[?62;22c", ms(200));
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_TRUE(keys[0].deviceAttributes);
        EXPECT_TRUE(keys[0].bytes.empty());
    }
    {
        // Begun, it is no key at all, however slow its pieces.
        KeyDecoder d;
        d.feed("\x1b[?6", 0);
        EXPECT_GE(d.deadline(), KeyDecoder::kAnswerTimeout);
        EXPECT_TRUE(d.expire(ms(500)).empty());
        EXPECT_EQ(bytesOf(d.feed("2;22cx", ms(700))), std::vector<int>{'x'});
    }
    {
        // An Esc typed before the answer is the Esc key as soon as the answer comes.
        KeyDecoder d;
        d.setAnswerExpected(true);
        d.feed("\x1b", 0);
        EXPECT_EQ(bytesOf(d.feed("\x1b[?62;22c", ms(3))), std::vector<int>{27});
    }
}

TEST(KeyDecoder, EscWaitsAsLongAsEscdelaySaysOrANetworkNeeds) {
    using frontends::tty::escDelay;
    EXPECT_EQ(escDelay("150"), 150 * pc::kMilli);
    EXPECT_EQ(escDelay("0"), 0);
    for (const char* bad : {"", "abc", "15x", "-5", "99999"})
        EXPECT_EQ(escDelay(bad), std::nullopt) << bad;
    EXPECT_EQ(escDelay(nullptr), std::nullopt);
    KeyDecoder d;
    d.setEscTimeout(150 * pc::kMilli);
    d.feed("\x1b", 0);
    EXPECT_TRUE(d.expire(149 * pc::kMilli).empty());
    EXPECT_EQ(bytesOf(d.expire(150 * pc::kMilli)), std::vector<int>{27});
}

// An 8-bit character that is not UTF-8 (a Czech letter of the number row in an ISO-8859-2 or a
// C locale, a stray lead byte in UTF-8) never takes the key after it: typed after one, "b" opens
// the cell's jug menu still. In an 8-bit locale its characters are decoded by its character set.
TEST(KeyDecoder, ABrokenOrEightBitCharacterNeverTakesTheNextKey) {
    struct Case {
        const char* locale;
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"C.UTF-8",
         "\xc3"
         "b",
         {'b'}},
        {"C.UTF-8",
         "\xe2\x82"
         "b",
         {'b'}},
        {"C.UTF-8",
         "\xc3\xa9"
         "b",
         {0x82, 'b'}},
        {"C.UTF-8", "\xc3", {}},  // cut off at the end of input
        {"cs_CZ.ISO-8859-2",
         "\xe9"
         "b",
         {0x82, 'b'}},
        {"cs_CZ.ISO-8859-2",
         "\x9b?62c"
         "b",
         {'b'}},  // an 8-bit answer is still no key
        {"C",
         "\xe9"
         "b",
         {'b'}},
    };
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        KeyDecoder d;
        if (const auto set = frontends::tty::localeEightBit()) d.setEightBit(*set);
        auto keys = d.feed(c.bytes, 0);
        const auto rest = d.expire(pc::kForever);
        keys.insert(keys.end(), rest.begin(), rest.end());
        EXPECT_EQ(bytesOf(keys), c.keys) << c.locale << ": " << c.bytes;
    }
    unsetenv("LC_ALL");
}
