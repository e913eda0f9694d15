/*
 * Runs the scenes of a table one after another, each on its own key string from scene_keys, and
 * checks how the run ended: keys used up exactly, text mode 03h restored, status 0.
 */
#include <gtest/gtest.h>

#include "scene_keys.h"
#include "scenes/death.h"
#include "scenes/intro.h"
#include "scenes/matrix.h"
#include "scenes/mezilev.h"
#include "scenes/outro.h"
#include "scenes/uvod.h"
#include "scenes_support.h"

// Other tests step over the scenes with these keys: each scene must take exactly them and
// leave text mode behind.
TEST(SceneKeys, EachSceneReadsExactlyItsKeys) {
    const struct {
        const char* name;
        void (*scene)();
        const std::string& keys;
    } scenes[] = {
        {"intro", zarn::intro, scene_keys::intro},
        {"story", zarn::uvedeni_do_deje, scene_keys::story},
        {"mezilev1", zarn::mezilev1, scene_keys::mezilev1},
        {"mezilev2", zarn::mezilev2, scene_keys::mezilev2},
        {"matrix", zarn::matrix, scene_keys::matrixRain},
        {"progProg", zarn::progProg, scene_keys::memoryNoise},
        {"deathro", zarn::deathro, scene_keys::deathScreen},
        {"outro", zarn::outro, scene_keys::outro},
    };
    for (const auto& s : scenes) {
        auto run = scene_testing::runScene(s.scene, s.keys);
        EXPECT_FALSE(run->outcome.inputExhausted) << s.name;
        // Too few keys show as exhausted input, too many as fewer reads than keys. parseKeys
        // counts "{Enter}" as one key, so the outro's "d" and ten Enters make 11.
        EXPECT_EQ(run->host->reads(), static_cast<int>(frontends::parseKeys(s.keys).keys.size()))
            << s.name;
        EXPECT_EQ(run->m.mode, 0x03) << s.name;
        EXPECT_EQ(run->outcome.status, 0) << s.name;
    }
}
