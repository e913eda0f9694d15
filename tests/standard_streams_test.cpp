// A parent that closed standard input, output or error: the program's own files must not take
// their numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include "child_process.h"

using testing_support::runZarn2;

TEST(StandardStreams, AClosedStandardInputIsTheEndOfInput) {
    // Plain mode's signal pipe once took descriptor 0, and the game waited on itself.
    const auto r = runZarn2({"--plain"}, [] { close(0); });
    EXPECT_FALSE(r.hung) << r.out;
    EXPECT_EQ(r.status, 4) << r.out;
}
