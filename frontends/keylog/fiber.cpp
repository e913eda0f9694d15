#include "frontends/keylog/fiber.h"

#include <utility>

#ifndef __EMSCRIPTEN__

#include <sys/mman.h>
#include <ucontext.h>

#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZARN2_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN2_ASAN 1
#endif
#endif
#ifdef ZARN2_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
// Where valgrind's header is installed, the stacks are told to it, so that it does not take a
// switch to one for a stack overflow.
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define ZARN2_VALGRIND 1
#endif

namespace frontends::keylog {

namespace {

// Room for the game and for any front-end that draws from inside its waits (a window's
// libraries too); only what is touched is ever given memory.
constexpr std::size_t kStackBytes = 8u << 20;
constexpr std::size_t kGuardBytes = 64u << 10;

// The fiber whose body starts at the next switch into a fresh context.
Fiber* starting = nullptr;

// Keeps where this call is in `from` and goes on at `to`; back here once `from` is set. Not
// swapcontext: the address sanitizer's wrapper of it writes a warning on stderr, which a game
// in the terminal shares, and the switch is told to the sanitizer here anyway.
void switchContext(ucontext_t& from, const ucontext_t& to) {
    volatile bool back = false;
    getcontext(&from);
    if (back) return;
    back = true;
    setcontext(&to);
}

}  // namespace

struct Fiber::Context {
    ucontext_t own{};
    ucontext_t resumer{};
    void* memory = nullptr;  // the guard, then the stack
    char* stack = nullptr;
    // For the address sanitizer: the resumer's stack, and each side's fake stack while the
    // other runs.
    const void* resumerBottom = nullptr;
    std::size_t resumerSize = 0;
    void* resumerFake = nullptr;
    void* ownFake = nullptr;
    unsigned valgrindId = 0;

    // Just before a switch into the fiber, and just after it came back.
    void toFiber() {
#ifdef ZARN2_ASAN
        __sanitizer_start_switch_fiber(&resumerFake, stack, kStackBytes);
#endif
    }
    void backInResumer() {
#ifdef ZARN2_ASAN
        __sanitizer_finish_switch_fiber(resumerFake, nullptr, nullptr);
#endif
    }
    // Just before a switch out of the fiber (for good: its body has ended), and just after one
    // came in.
    void toResumer([[maybe_unused]] bool forGood) {
#ifdef ZARN2_ASAN
        __sanitizer_start_switch_fiber(forGood ? nullptr : &ownFake, resumerBottom, resumerSize);
#endif
    }
    void inFiber() {
#ifdef ZARN2_ASAN
        __sanitizer_finish_switch_fiber(ownFake, &resumerBottom, &resumerSize);
#endif
    }
};

Fiber::Fiber(std::function<void()> body) : body_(std::move(body)), context_(new Context) {
    Context& c = *context_;
    c.memory = mmap(nullptr, kGuardBytes + kStackBytes, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (c.memory == MAP_FAILED) throw std::bad_alloc();
    mprotect(c.memory, kGuardBytes, PROT_NONE);  // an overflow faults, never writes past
    c.stack = static_cast<char*>(c.memory) + kGuardBytes;
#ifdef ZARN2_VALGRIND
    c.valgrindId = VALGRIND_STACK_REGISTER(c.stack, c.stack + kStackBytes);
#endif
    getcontext(&c.own);
    c.own.uc_stack.ss_sp = c.stack;
    c.own.uc_stack.ss_size = kStackBytes;
    c.own.uc_link = nullptr;
    makecontext(&c.own, &Fiber::enter, 0);
}

Fiber::~Fiber() {
    assert((!started_ || finished_) && "a fiber is destroyed while parked in its body");
#ifdef ZARN2_VALGRIND
    VALGRIND_STACK_DEREGISTER(context_->valgrindId);
#endif
#ifdef ZARN2_ASAN
    // What the stack's frames poisoned must not outlive it, for memory mapped there later.
    __asan_unpoison_memory_region(context_->stack, kStackBytes);
#endif
    munmap(context_->memory, kGuardBytes + kStackBytes);
}

void Fiber::enter() {
    Fiber& f = *std::exchange(starting, nullptr);
    f.context_->inFiber();
    try {
        f.body_();
    } catch (...) {
        f.thrown_ = std::current_exception();
    }
    f.finished_ = true;
    Context& c = *f.context_;
    c.toResumer(true);
    setcontext(&c.resumer);
}

void Fiber::resume() {
    assert(!finished_);
    Context& c = *context_;
    if (!started_) {
        started_ = true;
        starting = this;
    }
    c.toFiber();
    switchContext(c.resumer, c.own);
    c.backInResumer();
    if (finished_ && thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
}

void Fiber::suspend() {
    Context& c = *context_;
    c.toResumer(false);
    switchContext(c.own, c.resumer);
    c.inFiber();
}

}  // namespace frontends::keylog

#else

namespace frontends::keylog {

// The page runs every game on its one stack and makes no fiber (kAvailable): a body run here
// would run to its end and could not suspend.
struct Fiber::Context {};
Fiber::Fiber(std::function<void()> body) : body_(std::move(body)) {}
Fiber::~Fiber() = default;
void Fiber::enter() {}
void Fiber::resume() {
    started_ = finished_ = true;
    body_();
}
void Fiber::suspend() {
    std::terminate();
}

}  // namespace frontends::keylog

#endif
