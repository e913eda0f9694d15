/*
 * Follows the closing scene from the door to the final picture by looking at the screen of each
 * key read. The door repeats its wait until it gets a d in either case; ten more key waits follow,
 * through the story, the symbols and the word "konec". The read numbers used here depend on that
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene_keys.h"
#include "scenes/outro.h"
#include "scenes_support.h"

using scene_testing::filledRows;
using scene_testing::pixel;
using scene_testing::row;
using scene_testing::runScene;
using scene_testing::textAttr;

TEST(Outro, OnlyDOpensTheDoor) {
    const std::string waits = scene_keys::outro.substr(1);  // the ten key waits after the door
    for (const char* door : {"d", "D", "xq{Esc}{Enter}d"}) {
        auto run = runScene(zarn::outro, door + waits);
        EXPECT_FALSE(run->outcome.inputExhausted) << door;
        // Refused keys are read as well: "xq{Esc}{Enter}d" is five keys, so 15 reads in all.
        EXPECT_EQ(run->host->reads(), static_cast<int>(frontends::parseKeys(door).keys.size()) + 10)
            << door;
        EXPECT_EQ(filledRows(run->read(1)), 2) << door;  // still at the door
    }
}

TEST(Outro, TheClerkSpeaksInLightBlueAndTheStoryKeepsItsLines) {
    auto run = runScene(zarn::outro, scene_keys::outro);
    ASSERT_EQ(run->host->reads(), 11);
    // The rows on the screen at each key read up to the symbols.
    const int rows[] = {2, 4, 7, 8, 12, 13, 2, 6, 8};
    // The count falls from 13 to 2 at the seventh read, where a fresh screen begins.
    for (int read = 1; read <= 9; ++read)
        EXPECT_EQ(filledRows(run->read(read)), rows[read - 1]) << "read " << read;
    EXPECT_EQ(row(run->read(1), 1),
              "Prodiral ses dal hlubokym lesem, tam, kde lisky davaji dobrou noc, kdyz tu");
    EXPECT_EQ(row(run->read(1), 2), "nahle se uprostred lesa objevily \\dvere.");
    const pc::Machine& story = run->read(6);
    for (int r = 1; r <= 13; ++r) {
        // The clerk speaks twice, in rows 5-7 and 9-12; row 8 between them has the normal colour.
        // Each speech opens and closes with a quotation mark.
        const bool clerk = (r >= 5 && r <= 7) || (r >= 9 && r <= 12);
        EXPECT_EQ(textAttr(story, 1, r), clerk ? 0x09 : 0x07) << "row " << r;
    }
    for (int r : {5, 9}) EXPECT_EQ(row(story, r).front(), '"') << r;
    for (int r : {7, 12}) EXPECT_EQ(row(story, r).back(), '"') << r;
    EXPECT_EQ(row(story, 13), "realita se zacala rozpoustet...");
}

TEST(Outro, SymbolsThenTheDescendingBandsWithKonec) {
    // Half a second of symbols before their key.
    auto run = runScene(zarn::outro, "d" + scene_keys::enters(8) + "{wait 500}{Enter}{Enter}");
    // One key for the door, eight for the story and two after the pause: the symbols are read 10,
    // the last picture read 11.
    ASSERT_EQ(run->host->reads(), 11);
    const pc::Machine& symbols = run->read(10);
    int hearts = 0;
    for (int cell = 0; cell < 2000; ++cell) {
        const std::uint8_t c = symbols.textChar(cell);
        ASSERT_TRUE(c == ' ' || c == 3 || c == 12) << cell;
        ASSERT_LT(symbols.textAttribute(cell), 16) << cell;  // on black
        hearts += c == 3;
    }
    EXPECT_GT(hearts, 0);

    const pc::Machine& konec = run->read(11);
    ASSERT_EQ(konec.mode, 0x13);
    // The bands follow the memory offset, not the screen's rows: the colour is 255 - offset / 256.
    // Offset 256 is still in the top row and gives 254; (319, 199) is offset 63,999 and gives 255
    // - 249 = 6. The fill goes on past the 64,000 visible bytes, down to 0 at offset 65,534.
    EXPECT_EQ(pixel(konec, 0, 0), 255);
    EXPECT_EQ(pixel(konec, 255, 0), 255);
    EXPECT_EQ(pixel(konec, 256, 0), 254);
    EXPECT_EQ(pixel(konec, 319, 199), 6);
    EXPECT_EQ(konec.graphicsMemory[64000], 5);
    EXPECT_EQ(konec.graphicsMemory[65534], 0);
    EXPECT_EQ(row(konec, 13), "                 konec");
    EXPECT_EQ(run->m.mode, 0x03);
    EXPECT_EQ(filledRows(run->m), 0);
}
