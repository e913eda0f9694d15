#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene_keys.h"
#include "scenes/death.h"
#include "scenes_support.h"

using scene_testing::row;
using scene_testing::runScene;

namespace {

// Everything of the window that the walkers must never touch: the columns outside 35-275 and
// the bytes after the picture.
std::vector<std::uint8_t> outsideTheField(const pc::Machine& m) {
    std::vector<std::uint8_t> bytes;
    for (int offset = 0; offset < 65536; ++offset) {
        const int x = offset % 320;
        if (offset >= 64000 || x < 35 || x > 275) bytes.push_back(m.graphicsMemory[offset]);
    }
    return bytes;
}

}  // namespace

TEST(Death, WalkersStayInsideTheirRectangleBetweenTheWords) {
    std::optional<std::vector<std::uint8_t>> afterFirstPass;
    int looks = 0;
    const auto look = [&](const pc::Machine& m) {
        if (!afterFirstPass) return;
        ++looks;
        ASSERT_EQ(outsideTheField(m), *afterFirstPass);
    };
    auto run = runScene(zarn::deathro, scene_keys::deathScreen, [&](scene_testing::SceneRun& r) {
        r.host->pollsBeforeKeys = 30;  // dots at the borders try to step over them
        r.host->onWait = [&](const pc::Machine& m, pc::Nanos) { look(m); };
        r.host->onPoll = [&](const pc::Machine& m) {
            if (!afterFirstPass) afterFirstPass = outsideTheField(m);
            look(m);
        };
    });
    ASSERT_EQ(run->host->reads(), 1);
    EXPECT_GT(looks, 100);
    const pc::Machine& swarm = run->read(1);
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(row(swarm, r), "smrt                               smrt") << r;
    int white = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 35; x <= 275; ++x) {
            const std::uint8_t p = swarm.graphicsMemory[y * 320 + x];
            ASSERT_TRUE(p == 0 || p == 15) << x << "," << y;
            white += p == 15;
        }
    EXPECT_GT(white, 10000);  // 20,000 walkers, a few sharing a pixel or blinked out
    EXPECT_LE(white, 20000);
    // Some walkers first drawn at field x 239 have reached 240, so the right border was tried.
    int atTheRightBorder = 0;
    for (int y = 0; y < 200; ++y) atTheRightBorder += swarm.graphicsMemory[y * 320 + 275] == 15;
    EXPECT_GT(atTheRightBorder, 0);
    EXPECT_EQ(run->m.mode, 0x03);
}
