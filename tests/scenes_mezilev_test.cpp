/*
 * Steps through the two scenes between levels and examines the machine as it stood at each key
 * read. The first shows a crash box, the second a caption and a computed picture; both end on a
 * password screen, which one shared helper checks. The number of reads is asserted first, since
 * the later checks pick their screens by read number.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "frontends/common/screen_text.h"
#include "scene_keys.h"
#include "scenes/mezilev.h"
#include "scenes_support.h"

using scene_testing::pixel;
using scene_testing::row;
using scene_testing::runScene;
using scene_testing::textAttr;

namespace {

// The password alone at the top left of a normal text screen.
void expectPasswordScreen(const pc::Machine& m, const std::string& line) {
    EXPECT_EQ(m.mode, 0x03);
    // screenRows ends each of the 25 rows with a newline, so the 24 after the password's row stand
    // for empty rows.
    EXPECT_EQ(frontends::screenRows(m), line + "\n" + std::string(24, '\n'));
    EXPECT_EQ(textAttr(m, 1, 1), 0x07);
    EXPECT_EQ(m.textAttr, 0x07);
}

}  // namespace

TEST(Mezilev1, CrashBoxThenThePasswordOfLevel2) {
    auto run = runScene(zarn::mezilev1, scene_keys::mezilev1);
    ASSERT_FALSE(run->outcome.inputExhausted);
    ASSERT_EQ(run->host->reads(), 2);
    const pc::Machine& box = run->read(1);
    // 0x1F is bright white on blue, required of blank cells too, so the whole screen is blue and
    // not just the box.
    for (int cell = 0; cell < 2000; ++cell) ASSERT_EQ(box.textAttribute(cell), 0x1F) << cell;
    EXPECT_TRUE(box.cursorHidden());
    for (int r = 10; r <= 14; ++r) {
        // The box's text starts at column 20, which is index 19 in the row's string.
        EXPECT_EQ(row(box, r).substr(0, 19), std::string(19, ' ')) << r;
        EXPECT_NE(row(box, r)[19], ' ') << r;
    }
    for (int r : {1, 9, 15, 25}) EXPECT_EQ(row(box, r), "") << r;
    const std::string message = row(box, 10) + row(box, 11);
    EXPECT_EQ(message.find_first_of("vV"), std::string::npos);  // W stands for v
    EXPECT_NE(message.find('W'), std::string::npos);
    EXPECT_TRUE(row(box, 11).ends_with("(TM)"));
    EXPECT_EQ(row(box, 12).substr(19), "Detaily:");
    // The register values are checked for shape only, eight capital hex digits.
    EXPECT_TRUE(
        std::regex_match(row(box, 13).substr(19), std::regex("EAX=[0-9A-F]{8} EBX=[0-9A-F]{8}")));
    EXPECT_TRUE(
        std::regex_match(row(box, 14).substr(19), std::regex("ECX=[0-9A-F]{8} EDX=[0-9A-F]{8}")));

    expectPasswordScreen(run->read(2), "heslo: kolotoc");
    EXPECT_FALSE(run->read(2).cursorHidden());
}

TEST(Mezilev2, CaptionPsychedelicRingsThenThePasswordOfLevel3) {
    auto run = runScene(zarn::mezilev2, scene_keys::mezilev2);
    ASSERT_FALSE(run->outcome.inputExhausted);
    ASSERT_EQ(run->host->reads(), 3);
    EXPECT_EQ(frontends::screenRows(run->read(1)),
              "Ukazka psychedelickych halucinaci zhoubovaneho saska:\n" + std::string(24, '\n'));

    const pc::Machine& picture = run->read(2);
    ASSERT_EQ(picture.mode, 0x13);
    // The colour is the low byte of half of x*x + y*y, the sum taken as a signed 16-bit number.
    // (10, 10) gives 200 / 2 = 100; (319, 199) gives 141,362, which wraps to 10,290, and its half
    // 5,145 leaves 25.
    const struct {
        int x, y, colour;
    } pixels[] = {
        {0, 0, 0},      {1, 1, 1},
        {10, 10, 100},  {200, 0, 32},  // 40,000 is read as -25,536 and halved
        {200, 1, 33},                  // 40,001: -25,535 halved toward zero is -12,767
        {319, 199, 25},
    };
    for (const auto& p : pixels) EXPECT_EQ(pixel(picture, p.x, p.y), p.colour) << p.x << "," << p.y;

    expectPasswordScreen(run->read(3), "heslo: lopata");
}
