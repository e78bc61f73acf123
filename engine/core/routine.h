#pragma once
#include "engine/core/handle.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Scheduler;
class SceneClock;

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { Seconds, Frame, Until } kind = Kind::Frame;
    double resumeAt = 0;          // Seconds: game time at or after which it resumes
    uint64_t suspendedFrame = 0;  // never resumes in the frame that suspended it
    std::function<bool()> ready;  // Until: polled once per frame
};

// A resumable routine: a C++20 coroutine owned by a component. Write it as a member function
// returning Routine, with `co_await WaitSeconds{0.5f}`, `co_await NextFrame{}` or `co_await WaitUntil{pred}`.
class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Handle owner{};
        const SceneClock* sceneClock = nullptr;  // the clock it lives by; none: the game clock
        WaitCondition wait{};
        std::shared_ptr<bool> finished = std::make_shared<bool>(false);

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    // Hands the coroutine over to whoever runs it.
    handle_type release() { return std::exchange(h_, {}); }

private:
    explicit Routine(handle_type h) : h_(h) {}
    handle_type h_;
};

// Returned when a routine is started: tells whether it has ended and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> finished) : finished_(std::move(finished)) {}
    bool finished() const { return !finished_ || *finished_; }

private:
    std::shared_ptr<bool> finished_;
};

namespace detail {
// Shared by every awaiter: records the wait on the promise and parks the coroutine with its scheduler.
void suspendRoutine(Routine::handle_type h, WaitCondition wait);
double currentGameTime(Routine::handle_type h);
}  // namespace detail

// Resumes in the first frame whose game time is at least `seconds` after the wait began.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const {
        WaitCondition w;
        w.kind = WaitCondition::Kind::Seconds;
        w.resumeAt = detail::currentGameTime(h) + seconds;
        detail::suspendRoutine(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const { detail::suspendRoutine(h, WaitCondition{}); }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate holds (asynchronous operations, other routines).
struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const {
        WaitCondition w;
        w.kind = WaitCondition::Kind::Until;
        w.ready = ready;
        detail::suspendRoutine(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waiting on a started routine resumes in the first frame after it has ended.
inline WaitUntil operator co_await(RoutineHandle r) {
    return WaitUntil{[r] { return r.finished(); }};
}

// Keeps every suspended routine and resumes the due ones once per frame.
class Scheduler {
public:
    ~Scheduler();

    // Runs a new routine at once up to its first wait. The routine belongs to `owner` and lives by
    // `sceneClock` (its waits count that clock's seconds, and it is not resumed while the clock is held),
    // or by the game clock when none is given.
    RoutineHandle start(Routine routine, Handle owner, const SceneClock* sceneClock = nullptr);
    // Resumes every routine whose wait is over, in the order they were suspended. Routines whose owner
    // died stay parked until killOrphans frees them; routines whose clock is held stay parked until it
    // runs again.
    void resumeDue(double gameTime, uint64_t frame);
    // Ends every suspended routine whose owner is gone: frees their frames without resuming them.
    // Called between frames, when no routine is on the call stack.
    void killOrphans();
    void killAll();

    double gameTime() const { return gameTime_; }
    uint64_t frame() const { return frame_; }
    void setClock(double gameTime, uint64_t frame) {
        gameTime_ = gameTime;
        frame_ = frame;
    }
    size_t suspendedCount() const { return waiting_.size(); }

    void park(Routine::handle_type h);

private:
    void run(Routine::handle_type h);
    bool isDue(const Routine::promise_type& p) const;

    std::vector<Routine::handle_type> waiting_;
    std::vector<Routine::handle_type> batch_;  // the routines being looked at by resumeDue
    double gameTime_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace eng
