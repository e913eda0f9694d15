// Golden pictures: a picture a test expects, kept as a PNG in tests/golden/.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "render/picture.h"

namespace testing_support {

// ZARN2_UPDATE_GOLDEN=1 is in the environment: the references are written, not compared.
bool updatingGolden();

// Whether `actual` is the picture tests/golden/NAME.png. On a difference the actual picture goes
// to BUILD/tests/golden/NAME.png and the differing pixels, in red over the reference, to
// NAME.diff.png beside it, and the failure names both. With ZARN2_UPDATE_GOLDEN=1 in the
// environment the reference is written instead (see tests/golden/README.md).
testing::AssertionResult matchesGolden(const render::Picture& actual, const std::string& name);

}  // namespace testing_support
