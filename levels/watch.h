// Lets tests and the fuzzer look at a running level's state. The game itself never reads it.
#pragma once

namespace zarn {

template <typename State>
struct Watched {
    static inline const State* current = nullptr;  // the state of the level now running
};

// Publishes `s` while the level that owns it runs.
template <typename State>
class WatchScope {
  public:
    explicit WatchScope(const State& s) : previous_(Watched<State>::current) {
        Watched<State>::current = &s;
    }
    ~WatchScope() { Watched<State>::current = previous_; }
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;

  private:
    const State* previous_;
};

}  // namespace zarn
