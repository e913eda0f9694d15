// The null front-end: the smallest whole front-end, kept as the example to copy. It shows nothing
// and types a fixed list of keys, each when the game looks for one, on the real-time clock with a
// "real time" that jumps to whatever it is asked to wait for, so a whole game takes a moment.
// A new front-end replaces its two parts, where the keys come from (pump) and what shows the
// screen (present), and adds a row to frontends/front_ends.cpp whose open function makes it.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "frontends/common/front_end.h"
#include "frontends/common/realtime_clock.h"

namespace frontends {

class NullFrontEnd : public Stage, InputSource, Presenter {
  public:
    // `keys`: characters, each typed as one key (Enter is '\r').
    explicit NullFrontEnd(std::string keys) : keys_(std::move(keys)) {}

    pc::Host& host() override { return clock_; }

  private:
    void pump(pc::Port& port, pc::Nanos timeout) override;
    bool ended() const override { return next_ == keys_.size(); }
    void present(const pc::Machine&, pc::Nanos) override {}
    void keyWanted(const pc::Machine&, bool) override { wanted_ = true; }

    std::string keys_;
    std::size_t next_ = 0;
    bool wanted_ = false;  // the game has looked for a key since the last one was typed
    pc::Nanos now_ = 0;
    RealTimeClock clock_{*this, *this, [this] { return now_; }};
};

}  // namespace frontends
