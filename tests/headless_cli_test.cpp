// The headless player's command line, run as a person or a script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "child_process.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "scene_keys.h"
#include "tests/scratch_folder.h"

using testing_support::CommandResult;
using testing_support::zarn2;

// The script splits into seven keys. `{{` types one brace, `{wait 250}` makes no key of its own
// but is held for the key after it, and the last `}`, left over once `{F10}` has closed, stands
// for itself.
TEST(KeyScript, ParsesNamesWaitsAndBraces) {
    const auto s = frontends::parseKeys("a{Enter}{{{wait 250}{Down}{Break}{F10}}");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.keys.size(), 7u);
    EXPECT_EQ(s.keys[0].bytes, std::vector<std::uint8_t>{'a'});
    EXPECT_EQ(s.keys[1].bytes, std::vector<std::uint8_t>{13});
    EXPECT_EQ(s.keys[2].bytes, std::vector<std::uint8_t>{'{'});
    // A key without a character is two bytes, a zero and then its scan code, as the PC BIOS
    // reports it.
    EXPECT_EQ(s.keys[3].bytes, (std::vector<std::uint8_t>{0, 0x50}));
    EXPECT_EQ(s.keys[3].waitMs, 250);
    // -1 marks a key with no wait before it, so the 250 went to `{Down}` and not back to the
    // brace.
    EXPECT_EQ(s.keys[2].waitMs, -1);
    EXPECT_TRUE(s.keys[4].ctrlBreak);
    EXPECT_EQ(s.keys[5].bytes, (std::vector<std::uint8_t>{0, 0x44}));
    EXPECT_EQ(s.keys[6].bytes, std::vector<std::uint8_t>{'}'});
}

// In turn: an unclosed brace, an unknown name, a wait with no number, a negative one, one with
// trailing letters, a wait with no key after it, two waits for one key, and empty braces.
TEST(KeyScript, RejectsMalformedKeys) {
    for (const char* bad : {"{Enter", "{Foo}", "{wait}", "{wait -3}x", "{wait 1x}y", "x{wait 5}",
                            "{wait 1}{wait 2}x", "{}"})
        EXPECT_NE(frontends::parseKeys(bad).error, "") << bad;
}

TEST(HeadlessCli, MalformedKeysAreRejectedBeforeTheGameStarts) {
    const CommandResult r = zarn2("--headless --keys '{Bogus}' --transcript -");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("unknown key {Bogus}"), std::string::npos) << r.out;
    // No read in the transcript shows that the script was refused before the game asked for its
    // first key.
    EXPECT_EQ(r.out.find("--- read"), std::string::npos);
}

// Status 3 tells a script that ended too early from a command line that was refused, which gives
// 2.
TEST(HeadlessCli, RunningOutOfKeysEndsWithStatus3) {
    const CommandResult r = zarn2("--headless --keys '" + scene_keys::intro + "' --transcript -");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("out of keys"), std::string::npos);
    EXPECT_NE(r.out.find("--- exit 3, mode 03h"), std::string::npos) << r.out;
}

TEST(HeadlessCli, BadOptionsExplainThemselves) {
    for (const char* args : {"--bogus", "--headless", "--keys x", "--headless --keys x --seed nine",
                             "--headless --keys"}) {
        const CommandResult r = zarn2(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("zarn2: "), std::string::npos) << args << ": " << r.out;
    }
    const CommandResult help = zarn2("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--transcript FILE"), std::string::npos);
}

TEST(HeadlessCli, TranscriptShowsThePasswordPrompt) {
    const CommandResult r = zarn2("--headless --keys '" + scene_keys::intro + "x' --transcript -");
    const std::string prompt =
        "Pokud ses dostal ve hre dal, zadej prislusne heslo.\n"
        "Jinak stiskni pouze \\E\\N\\T\\E\\R\n";
    // The text is sought with its line breaks, so the two rows must be adjacent with no trailing
    // blanks.
    EXPECT_NE(r.out.find(prompt), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nx\n"), std::string::npos);  // the typed line echoes below the prompt
}

TEST(HeadlessCli, KeysFileAndDumps) {
    const testing_support::ScratchFolder folder;
    const std::string dir = folder / "dump";
    const std::string keys = folder / "keys";
    FILE* f = std::fopen(keys.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs((scene_keys::intro + "ab\n").c_str(), f);
    // Closing flushes the buffered text, which the child process must find in the file.
    std::fclose(f);
    const CommandResult r = zarn2("--headless --keys-file " + keys + " --dump " + dir);
    EXPECT_EQ(r.status, 3);
    FILE* b800 = std::fopen((dir + "/0001.b800").c_str(), "rb");
    ASSERT_TRUE(b800);
    std::fseek(b800, 0, SEEK_END);
    // Text memory holds 80 columns by 25 rows at two bytes a cell, character and attribute: 80 *
    // 25 * 2 = 4000.
    EXPECT_EQ(std::ftell(b800), 4000);
    std::fclose(b800);
    for (const char* ext : {".a000", ".dac"}) {
        FILE* d = std::fopen((dir + "/0001" + ext).c_str(), "rb");
        EXPECT_TRUE(d) << ext;
        if (d) std::fclose(d);
    }
}

TEST(HeadlessPlay, TheEmulatedClockJumps) {
    // A key that arrives an hour later costs no real time.
    const frontends::Played p = frontends::play(scene_keys::intro + "{wait 3600000}x");
    EXPECT_TRUE(p.outOfKeys);
    // 3600000 ms is 3600 s; the keys before the wait take emulated time too, hence at least and
    // not exactly.
    EXPECT_GE(p.emulated, 3600 * pc::kSecond);
}
