// The password prompt: which level a typed line starts.
#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/play.h"
#include "game/globals.h"
#include "scene_keys.h"

TEST(Password, OnlyTheExactCodeOfTheFirstTenCharactersStartsItsLevel) {
    struct Case {
        const char* typed;  // the --keys language, before the Enter that ends the line
        int level;
    };
    const Case cases[] = {
        {"", 1},
        {"kolotoc", 2},
        {"lopata", 3},
        // Exact bytes: no folding of case, no trimming.
        {"KOLOTOC", 1},
        {"Lopata", 1},
        {" kolotoc", 1},
        {"kolotoc ", 1},
        {"{Space}lopata{Space}", 1},
        // A code followed by more is another line, whether it is cut to ten or not.
        {"kolotocx", 1},
        {"lopatax", 1},
        {"kolotocxyz", 1},
        {"kolotocxyzw", 1},
        {"lopata    ", 1},
        {"kolotockolotockolotoc", 1},
        // Backspace edits the line; on an empty line it does nothing.
        {"kolotocx{Backspace}", 2},
        {"kolotx{Backspace}oc", 2},
        {"{Backspace}lopata", 3},
        {"lopat{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}lopata", 3},
        {"kolotocxyzw{Backspace}{Backspace}{Backspace}{Backspace}", 2},
        {"x{Backspace}", 1},
        // An arrow has no place in a line: neither its 0 nor its scan code is typed.
        {"kolo{Left}toc", 2},
    };
    for (const Case& c : cases) {
        // Over the titles, the line, then the first key read of the level it started.
        const frontends::Played p = frontends::play(scene_keys::intro + c.typed + "{Enter}");
        EXPECT_TRUE(p.outOfKeys) << c.typed;
        EXPECT_EQ(zarn::pozice, c.level) << '"' << c.typed << '"';
    }
}
