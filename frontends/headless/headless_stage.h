// The headless player as a stage for the one game runner: scripted keys on a jumping clock, the
// DOS clock at midnight (or where a key log's header sets it), a transcript that ends with the
// game's exit block.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "frontends/common/run_game.h"
#include "frontends/headless/scripted_host.h"
#include "frontends/keylog/key_log.h"

namespace frontends {

class HeadlessStage : public Stage {
  public:
    explicit HeadlessStage(KeyScript script) : host_(std::move(script.keys)), log_(script.log) {}

    pc::Host& host() override { return host_; }
    // Midnight and the seed given, or as a log's header says (its clock, or its own seed).
    pc::PowerOn powerOn(std::optional<std::uint32_t> given) const override {
        if (!log_) return {0, given};
        const pc::PowerOn logged = keylog::powerOnOf(*log_);
        return {logged.clockAtStart, logged.seed ? logged.seed : given};
    }
    // Keys that ran out end the run with their own status, which the transcript's last block says.
    void finish(pc::Port& port, GameEnd& end) override {
        if (end.inputEnded) end.status = kOutOfKeys;
        host_.finish(port, end.status);
    }

    ScriptedHost& player() { return host_; }

  private:
    ScriptedHost host_;
    std::optional<LogHeader> log_;
};

}  // namespace frontends
