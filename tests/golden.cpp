/*
 * Compares a drawn picture with a reference PNG in the source tree or, when the environment asks
 * for it, writes the picture as the new reference. On a mismatch matchesGolden leaves the drawn
 * picture in the build tree, adds a second one marking the differing pixels if the sizes agree,
 * and tells in the failure message where they are.
 */
#include "golden.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "frontends/common/output_file.h"
#include "render/png.h"

namespace testing_support {

namespace fs = std::filesystem;

bool updatingGolden() {
    const char* v = std::getenv("ZARN2_UPDATE_GOLDEN");
    // Only the exact value 1 turns updating on; unset, empty or any other text keeps comparing.
    return v && std::string_view(v) == "1";
}

namespace {

// Written afresh: a file left from an earlier run is replaced.
std::string writeAfresh(const render::Picture& p, const fs::path& path) {
    // Errors of the next two calls are dropped: the outcome rests on replaceFile alone, whose
    // error number becomes the text returned, empty on success.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    fs::remove(path, ignored);
    const int error = frontends::replaceFile(path.string(), render::encodePng(p));
    return error == 0 ? "" : path.string() + ": " + std::strerror(error);
}

// The reference dimmed, with every pixel that differs in red.
render::Picture differences(const render::Picture& expected, const render::Picture& actual) {
    // One index runs through both pictures, so they must be the same size; the caller compares
    // width and height first. An equal pixel of 200, 100, 40 becomes 50, 25, 10.
    render::Picture d = expected;
    for (std::size_t i = 0; i < d.pixels.size(); ++i) {
        render::Rgb& c = d.pixels[i];
        c = expected.pixels[i] == actual.pixels[i] ? render::Rgb{static_cast<std::uint8_t>(c.r / 4),
                                                                 static_cast<std::uint8_t>(c.g / 4),
                                                                 static_cast<std::uint8_t>(c.b / 4)}
                                                   : render::Rgb{255, 0, 0};
    }
    return d;
}

}  // namespace

testing::AssertionResult matchesGolden(const render::Picture& actual, const std::string& name) {
    const fs::path reference = fs::path(ZARN2_SOURCE_DIR) / "tests/golden" / (name + ".png");
    if (updatingGolden()) {
        const std::string error = writeAfresh(actual, reference);
        if (!error.empty()) return testing::AssertionFailure() << error;
        return testing::AssertionSuccess() << "wrote " << reference.string();
    }
    render::Picture expected;
    const std::string unread = render::readPng(reference.string(), expected);

    const fs::path out = fs::path(ZARN2_BUILD_DIR) / "tests/golden";
    const fs::path seen = out / (name + ".png"), diff = out / (name + ".diff.png");
    std::error_code ignored;
    // Removed before the outcome is known, so that a diff left from an earlier run is not taken
    // for this one's when the pictures match or their sizes differ.
    fs::remove(diff, ignored);
    if (unread.empty() && expected == actual) {
        fs::remove(seen, ignored);
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    if (!unread.empty()) {
        failure << "no reference picture: " << unread;
    } else if (expected.width != actual.width || expected.height != actual.height) {
        failure << name << " is " << actual.width << "x" << actual.height << ", the reference "
                << expected.width << "x" << expected.height;
    } else {
        std::size_t differing = 0;
        for (std::size_t i = 0; i < expected.pixels.size(); ++i)
            differing += expected.pixels[i] == actual.pixels[i] ? 0 : 1;
        failure << name << ": " << differing << " of " << expected.pixels.size()
                << " pixels differ from " << reference.string();
        const std::string error = writeAfresh(differences(expected, actual), diff);
        failure << (error.empty() ? "; they are red in " + diff.string() : "; " + error);
    }
    // Reached without a readable reference too, so a new picture can be looked at before it is
    // accepted. If the write fails, its error joins the message instead of the path.
    const std::string error = writeAfresh(actual, seen);
    failure << (error.empty() ? "; the picture drawn now is " + seen.string() : "; " + error)
            << ". Where the change is meant, ZARN2_UPDATE_GOLDEN=1 writes it as the reference"
            << " (tests/golden/README.md).";
    return failure;
}

}  // namespace testing_support
