// Every test process keeps the saves and autosaves of the games it plays, and of the zarn2 it
// starts, in a data folder of its own (own_data_folder.h), from before the first test to after
// the last.
#include <gtest/gtest.h>

#include <optional>

#include "own_data_folder.h"

namespace {

class OwnDataFolderOfTheTests : public testing::Environment {
  public:
    void SetUp() override { folder_.emplace("tests"); }
    void TearDown() override { folder_.reset(); }

  private:
    std::optional<testing_support::OwnDataFolder> folder_;
};

[[maybe_unused]] testing::Environment* const kOwnDataFolder =
    testing::AddGlobalTestEnvironment(new OwnDataFolderOfTheTests);

}  // namespace
