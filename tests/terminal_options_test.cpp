/*
 * Checks parseOptions on argument lists alone, with no terminal opened: first the error text for
 * good and bad combinations, then the values a good list leaves in the options.
 */
#include <gtest/gtest.h>

#include "frontends/options.h"

using frontends::parseOptions;

TEST(TerminalOptions, ColoursAndAsciiBelongToTheTerminal) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" when good
    } cases[] = {
        {{"--terminal", "--colours", "256", "--ascii"}, ""},
        {{"--colours", "16"}, ""},  // the terminal is the front-end chosen without a display
        {{"--colours", "8"}, "--colours takes 24bit, 256 or 16, not '8'"},
        {{"--terminal", "--colours"}, "--colours needs a value"},
        {{"--plain", "--ascii"}, "--ascii belongs to --terminal"},
    };
    // The whole message is compared, so rewording one in the parser breaks its case here; args[0]
    // labels a failure, so no case may have an empty list.
    for (const Case& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error) << c.args[0];
    const frontends::Options o = parseOptions({"--terminal", "--colours", "24bit"}).options;
    EXPECT_EQ(o.colours, "24bit");
    EXPECT_FALSE(o.ascii);
}
