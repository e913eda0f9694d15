// The terminal front-end behind a slow link (the test relay): keys and their answers as a player
// over a remote shell session gets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "relay.h"

namespace {

// zarn2 --terminal, as a remote shell starts it.
void player() {
    char* const argv[] = {const_cast<char*>(ZARN2_BINARY), const_cast<char*>("--terminal"),
                          nullptr};
    char* const env[] = {const_cast<char*>("COLORTERM=truecolor"),
                         const_cast<char*>("LANG=C.UTF-8"), const_cast<char*>("TERM=xterm"),
                         nullptr};
    execve(ZARN2_BINARY, argv, env);
}

constexpr pc::Nanos kPatience = 20 * pc::kSecond;

bool reaches(relay::Relay& r, const char* text) {
    return r.runUntil([&] { return r.screen().shows(text); }, kPatience);
}

}  // namespace

TEST(TerminalBehindRelay, EscAndEveryArrowArriveAsTheKeysTheyAreThoughPacketsComeApart) {
    relay::Link link;
    link.bitsPerSecond = 10e6;
    link.latency = 50 * pc::kMilli;
    link.split = true;  // "ESC" and "[A", "ESC [" and "5~"..., answers too
    link.splitGapMin = 100 * pc::kMilli;
    link.splitGapMax = 200 * pc::kMilli;
    relay::Relay r(link, player);
    ASSERT_TRUE(reaches(r, "Tesavorlin")) << r.screen().text();
    r.type("\r");
    ASSERT_TRUE(reaches(r, "UVADI")) << r.screen().text();
    r.type("\r");
    ASSERT_TRUE(reaches(r, "pouze ENTER")) << r.screen().text();
    // The line input takes no extended key: a sequence taken apart would type its characters
    // into the password, and level 1 would begin instead of level 2.
    for (const char* key : {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOA", "\x1b[5~",
                            "\x1b[1;5D", "\x1b[H", "\x1bOF"})
        r.type(key);
    r.type("kolotoc\r");
    ASSERT_TRUE(reaches(r, "spadlo")) << r.screen().text();
    r.type("\r");
    ASSERT_TRUE(reaches(r, "Nachazis se na nadvori")) << r.screen().text();
    r.type("\x1b");  // a lone Esc: the quit screen
    ASSERT_TRUE(reaches(r, "OPUSTENI HRY")) << r.screen().text();
}
