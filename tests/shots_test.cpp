// The headless player's --shots: a PNG of the picture at every key read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "pc/machine.h"
#include "render/picture.h"
#include "render/png.h"

namespace fs = std::filesystem;

TEST(Shots, EveryReadGetsThePictureOfItsModeAtNativeSize) {
    const fs::path dir = fs::temp_directory_path() / ("zarn2-shots-" + std::to_string(getpid()));
    fs::remove_all(dir);
    // The logo and the title (mode 13h), then the password prompt (text mode).
    const auto r = testing_support::zarn2("--headless --keys '{Enter}{Enter}ab' --shots " +
                                          dir.string() + " --dump " + dir.string());
    EXPECT_EQ(r.status, 3) << r.out;  // out of keys at the prompt
    struct Expected {
        const char* name;
        int width, height;
    };
    for (const Expected e : {Expected{"0001", 320, 200}, Expected{"0002", 320, 200},
                             Expected{"0003", 720, 400}, Expected{"0004", 720, 400}}) {
        render::Picture p;
        ASSERT_EQ(render::readPng((dir / (std::string(e.name) + ".png")).string(), p), "");
        EXPECT_EQ(p.width, e.width) << e.name;
        EXPECT_EQ(p.height, e.height) << e.name;
    }
    EXPECT_FALSE(fs::exists(dir / "0005.png"));

    // A shot is the renderer's picture of the dumped machine.
    pc::Machine m;
    m.mode = pc::kModeGraphics;
    std::ifstream(dir / "0001.a000", std::ios::binary)
        .read(reinterpret_cast<char*>(m.graphicsMemory.data()), m.graphicsMemory.size());
    std::ifstream(dir / "0001.dac", std::ios::binary)
        .read(reinterpret_cast<char*>(m.dac.rgb.data()), m.dac.rgb.size());
    render::Picture shot;
    ASSERT_EQ(render::readPng((dir / "0001.png").string(), shot), "");
    EXPECT_TRUE(shot == render::renderScreenshot(m));
    fs::remove_all(dir);
}

TEST(Shots, AFolderThatCannotBeMadeIsABadCommandLine) {
    const auto r = testing_support::zarn2("--headless --keys x --shots /proc/zarn2-no");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("cannot make the folder"), std::string::npos) << r.out;
}
