#include <gtest/gtest.h>

#include <functional>

#include "frontends/common/narrator.h"
#include "frontends/common/screen_text.h"
#include "game/text.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/dos_file.h"
#include "pc/video_memory.h"
#include "support.h"

using frontends::Moment;
using frontends::Narrator;
using testing_support::Rig;

namespace {

void menu() {
    pc::ClrScr();
    zarn::pisz("DZBAN");
    zarn::pis("\\prozkoumat dzban");
    zarn::pis("\\vzit dzban");
    zarn::pis("");
}

void scene(bool found) {
    pc::ClrScr();
    zarn::pisz("CELA");
    zarn::pis("Jsi v cele. V rohu stoji \\dzban.");
    if (found) zarn::pis("Na zemi lezi \\klic.");
    zarn::pis("Pokud chces napovedu o tom jak se hra hraje, stiskni klavesu \\n.");
}

}  // namespace

TEST(Narrator, EachScreenIsToldOnceWithItsKeysAndCues) {
    Rig rig;
    Narrator n;
    scene(false);
    EXPECT_EQ(n.look(rig.m, Moment::Wait),
              "CELA\n"
              "Jsi v cele. V rohu stoji [d]zban.\n"
              "Pokud chces napovedu o tom jak se hra hraje, stiskni klavesu [n].\n"
              "(klavesy: d dzban, n)\n");
    EXPECT_EQ(n.look(rig.m, Moment::Read), "");
    menu();
    EXPECT_EQ(n.look(rig.m, Moment::Wait),
              "DZBAN\n[p]rozkoumat dzban\n[v]zit dzban\n(klavesy: p prozkoumat, v vzit)\n");
    n.look(rig.m, Moment::Read);
    zarn::pis("Dzban je prazdny.");  // the answer, below the menu
    EXPECT_EQ(n.look(rig.m, Moment::Wait), "Dzban je prazdny.\n(klavesa)\n");
    n.look(rig.m, Moment::Read);
    // Back on the scene: nothing said twice, but its keys again; a new line is told alone.
    scene(false);
    EXPECT_EQ(n.look(rig.m, Moment::Wait), "(klavesy: d dzban, n)\n");
    n.look(rig.m, Moment::Read);
    scene(false);  // a key that matched nothing: the same screen again
    EXPECT_EQ(n.look(rig.m, Moment::Read), "(klavesy: d dzban, n)\n");
    scene(true);
    EXPECT_EQ(n.look(rig.m, Moment::Read), "Na zemi lezi [k]lic.\n(klavesy: d dzban, k klic, n)\n");
}

// What a touch screen offers as buttons: the keys where they stand, and what the wait takes.
TEST(Narrator, TheCueOffersTheScreensKeysWhereTheyStand) {
    using frontends::Offer;
    using frontends::ScreenKey;
    Rig rig;
    Narrator n;
    scene(false);
    zarn::pis("Jinak stiskni pouze \\E\\N\\T\\E\\R");  // a stressed phrase is no key
    EXPECT_EQ(frontends::screenKeys(rig.m), (std::vector<ScreenKey>{{'d', 1, 25}, {'n', 2, 61}}));
    EXPECT_EQ(n.offer().kind, Offer::Kind::Nothing);
    n.look(rig.m, Moment::Wait);
    EXPECT_EQ(n.offer(), (Offer{Offer::Kind::Keys, "dn", {"dzban", "n"}}));
    n.look(rig.m, Moment::Read);
    zarn::pis("Nic se nestalo.");  // an answer below the screen takes any key
    n.look(rig.m, Moment::Wait);
    EXPECT_EQ(n.offer(), (Offer{Offer::Kind::AnyKey, "", {}}));
    n.look(rig.m, Moment::Read);
    pc::SetVideoMode(pc::kModeGraphics);
    EXPECT_TRUE(frontends::screenKeys(rig.m).empty());
    n.look(rig.m, Moment::Wait);
    EXPECT_EQ(n.offer(), (Offer{Offer::Kind::AnyKey, "", {}}));
}

// A key is a highlighted cell alone wherever it stands in its row (rows are looked at four cells
// at a time), in the first row and the last; an attribute a bit off the highlight is none.
TEST(Narrator, AKeyIsFoundInEveryCellAndOnlyInTheHighlight) {
    using frontends::ScreenKey;
    Rig rig;
    pc::ClrScr();
    for (const int row : {0, 12, pc::kTextRows - 1}) {
        for (int column = 0; column < pc::kTextColumns; ++column) {
            const int cell = row * pc::kTextColumns + column;
            pc::PokeTextChar(cell, 'k');
            pc::PokeTextAttr(cell, frontends::kHighlightAttribute);
            EXPECT_EQ(frontends::screenKeys(rig.m), (std::vector<ScreenKey>{{'k', row, column}}))
                << row << ", " << column;
            for (const int other : {0x71, 0x30, 0xF0, 0x60, 0x07}) {
                pc::PokeTextAttr(cell, static_cast<std::uint8_t>(other));
                EXPECT_TRUE(frontends::screenKeys(rig.m).empty()) << row << ", " << column;
            }
        }
    }
}

// The line is echoed as it is typed, a character rubbed out as a terminal rubs it out; what the
// screen then shows starts on a line of its own.
TEST(Narrator, ALineInputIsCuedOnceAndEchoedAsItIsTyped) {
    const std::string keys = "kox{Backspace}{Enter}";
    Rig rig(keys);
    Narrator n;
    zarn::pis("Jinak stiskni pouze \\E\\N\\T\\E\\R");
    std::string said;
    struct Looking : frontends::ScriptedHost {
        using ScriptedHost::ScriptedHost;
        void onKeyRead(pc::Port& port) override { *said += n->look(port.machine(), Moment::Read); }
        Narrator* n;
        std::string* said;
    } host(frontends::parseKeys(keys).keys);
    host.n = &n;
    host.said = &said;
    rig.m.host = &host;
    EXPECT_EQ(pc::ReadLn(), "ko");
    EXPECT_EQ(said, "Jinak stiskni pouze [ENTER]\n(heslo, Enter)\nkox\b \b");
    EXPECT_EQ(n.look(rig.m, Moment::Wait), "\nko\n(klavesa)\n");
}

TEST(Narrator, APictureIsAnnouncedWithItsWordsOnceTheySettle) {
    Rig rig;
    Narrator n;
    pc::SetVideoMode(pc::kModeGraphics);
    pc::TextFile out;
    pc::Assign(out, "");
    pc::Rewrite(out);
    pc::GotoXY(15, 12);
    pc::Write(out, "Tesavorlin");
    EXPECT_EQ(n.look(rig.m, Moment::Frame), "");  // the words may still be coming
    rig.m.now += Narrator::kSettle;
    EXPECT_EQ(n.look(rig.m, Moment::Poll),
              "[obrazek] Barevne pruhy pribyvaji po obrazovce a v nich slova: Tesavorlin "
              "(klavesa)\n");
    EXPECT_EQ(n.look(rig.m, Moment::Frame), "");
    pc::GotoXY(18, 14);
    pc::Write(out, "UVADI");
    EXPECT_EQ(n.look(rig.m, Moment::Frame), "");
    rig.m.now += Narrator::kSettle;
    EXPECT_EQ(n.look(rig.m, Moment::Frame), "[obrazek] UVADI (klavesa)\n");
    pc::SetVideoMode(pc::kModeGraphics);  // a new picture, no words: told when the key comes
    EXPECT_EQ(n.look(rig.m, Moment::Read),
              "[obrazek] Obrazovka se plni nahodnymi barevnymi skvrnami (klavesa)\n");
}

// The repeat key tells the whole screen again, with the cue of its wait, however little of it
// was new when it was first told.
TEST(Narrator, TheWholeScreenIsToldAgainOnRequest) {
    Rig rig;
    Narrator n;
    scene(false);
    n.look(rig.m, Moment::Wait);
    n.look(rig.m, Moment::Read);
    scene(false);
    EXPECT_EQ(n.look(rig.m, Moment::Wait), "(klavesy: d dzban, n)\n");
    const std::string whole =
        "CELA\n"
        "Jsi v cele. V rohu stoji [d]zban.\n"
        "Pokud chces napovedu o tom jak se hra hraje, stiskni klavesu [n].\n"
        "(klavesy: d dzban, n)\n";
    EXPECT_EQ(n.retell(rig.m), whole);
    EXPECT_EQ(n.retell(rig.m), whole);
    EXPECT_EQ(n.look(rig.m, Moment::Wait), "");  // told again, but nothing new for the narration
}

// The rain (characters of every kind) and the closing field of hearts (a few kinds, as restless
// as the rain) are each told once, at the first look that sees them, however early a key comes.
TEST(Narrator, RainAndSymbolFieldsAreAnnouncedNotSpelledOut) {
    auto rain = [](pc::Machine& m, int cells, int salt) {
        for (int i = 0; i < cells; ++i)
            m.textMemory[2 * (i * 37 % pc::kTextCells)] =
                static_cast<std::uint8_t>((i * 7 + salt) & 0xFF);
    };
    auto hearts = [](pc::Machine& m, int cells, int salt) {
        for (int i = 0; i < cells; ++i)
            m.textMemory[2 * ((i * 53 + salt) % pc::kTextCells)] = (i + salt) % 3 ? 3 : 12;
    };
    const struct {
        const char* what;
        std::function<void(pc::Machine&, int, int)> draw;
        int cells;
        Moment first;
        std::string told;
    } cases[] = {
        {"the rain", rain, pc::kTextCells, Moment::Frame, "[dest znaku] (klavesa)\n"},
        {"a key early in the rain", rain, 12, Moment::Read, "[dest znaku] (klavesa)\n"},
        {"the field", hearts, 400, Moment::Poll, "[pole symbolu] (klavesa)\n"},
        {"a key early in the field", hearts, 12, Moment::Read, "[pole symbolu] (klavesa)\n"},
    };
    for (const auto& c : cases) {
        Rig rig;
        Narrator n;
        c.draw(rig.m, c.cells, 0);
        EXPECT_EQ(n.look(rig.m, c.first), c.told) << c.what;
        rig.m.now += 14 * pc::kMilli;
        c.draw(rig.m, c.cells, 1);  // it goes on changing: nothing more to tell
        EXPECT_EQ(n.look(rig.m, Moment::Poll), "") << c.what;
        EXPECT_EQ(n.look(rig.m, Moment::Read), "") << c.what;
        EXPECT_EQ(n.retell(rig.m), c.told) << c.what;
        pc::ClrScr();
        EXPECT_EQ(n.look(rig.m, Moment::Frame), "") << c.what;
    }
}

TEST(Narrator, NoControlByteOfTheScreenIsWritten) {
    Rig rig;
    for (int c = 0; c < 256; ++c)
        rig.m.textMemory[2 * (c + (c / 64) * 16)] = static_cast<std::uint8_t>(c);
    Narrator n;
    const std::string said = n.look(rig.m, Moment::Wait);
    ASSERT_FALSE(said.empty());
    for (char c : said) {
        const unsigned char u = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (u >= 32 && u < 127)) << int(u);
    }
}
