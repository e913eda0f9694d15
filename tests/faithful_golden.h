// The faithful goldens: the records of whole games kept as text files in tests/faithful/.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace faithful {

// Whether `actual` is tests/faithful/NAME, byte for byte. On a difference the failure names the
// first line that differs and what in it differs (for a record line, its fields: "emulated time
// 1520000 ns, the golden 1519999 ns; text memory"), and the text made now goes to
// BUILD/tests/faithful/NAME for a diff. With ZARN2_UPDATE_GOLDEN=1 the reference is written
// instead.
testing::AssertionResult matchesFaithful(const std::string& actual, const std::string& name);

// The lines of tests/faithful/NAME (none when it is missing).
std::vector<std::string> goldenLines(const std::string& name);

// Writes `text` as BUILD/tests/faithful/NAME; returns its path, or what failed.
std::string writeInBuild(const std::string& name, const std::string& text);

}  // namespace faithful
