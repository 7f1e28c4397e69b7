#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// A resumable routine: a C++20 coroutine that waits on game time, unscaled
// time, frames or a condition. `co_await otherRoutine()` runs a sub-routine and
// continues when it ends.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
    std::coroutine_handle<> handle() const { return handle_; }

    // Awaiting a routine from another runs it as a sub-routine.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const {
        if (auto e = error()) std::rethrow_exception(e);
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// What a suspended routine waits for.
struct Wake {
    enum class Kind { NextFrame, Seconds, Unscaled, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double until = 0; // target time for Seconds/Unscaled
    std::function<bool()> condition;
};

// Awaitable that parks the running routine in the runtime's routine scheduler.
struct WaitAwaiter {
    Wake wake;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

WaitAwaiter waitSeconds(double seconds);  // game time (follows the time scale)
WaitAwaiter waitUnscaled(double seconds); // real time of the game clock, ignoring the time scale
WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();
WaitAwaiter waitUntil(std::function<bool()> condition);

} // namespace engine
