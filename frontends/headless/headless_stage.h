// The headless player as a stage for the one game runner: scripted keys on a jumping clock, the
// DOS clock at midnight, a transcript that ends with the game's exit block.
#pragma once

#include <cstdio>
#include <vector>

#include "frontends/common/run_game.h"
#include "frontends/headless/headless_host.h"

namespace frontends {

class HeadlessStage : public Stage {
  public:
    explicit HeadlessStage(std::vector<ScriptKey> keys) : host_(std::move(keys)) {}

    pc::Host& host() override { return host_; }
    std::uint32_t clockAtStart() const override { return 0; }
    int inputEndedStatus() const override { return kOutOfKeys; }
    void finish(pc::Machine& m, int status) override { host_.finish(m, status); }

    HeadlessHost& player() { return host_; }

  private:
    HeadlessHost host_;
};

}  // namespace frontends
