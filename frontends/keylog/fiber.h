// A call that runs on a stack of its own and can stop in the middle, to be taken up again later
// by whoever resumes it: a game parked in one of its waits. One thread, one fiber running at a
// time; whatever the body throws comes out of the resume that ran it. The page (one stack, no
// contexts to switch) has none: Fiber::kAvailable says so.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace frontends::keylog {

class Fiber {
  public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kAvailable = false;
#else
    static constexpr bool kAvailable = true;
#endif

    // The body does not run until the first resume.
    explicit Fiber(std::function<void()> body);
    // A fiber is destroyed before it starts or after its body has ended, never parked in it.
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the body, from its start or from where it suspended, until it suspends again or
    // ends; rethrows what the body threw.
    void resume();
    // Called by the body: back to the resume that ran it.
    void suspend();
    bool started() const {
        return started_;
    }
    bool finished() const {
        return finished_;
    }

  private:
    struct Context;
    static void enter();

    std::function<void()> body_;
    std::unique_ptr<Context> context_;
    std::exception_ptr thrown_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace frontends::keylog
