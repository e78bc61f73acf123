/*
 * Carries coroutines across frames: start runs one up to its first wait, each wait parks it in
 * waiting_, and resumeDue later resumes it or puts it back. From release() on, the scheduler owns
 * the coroutine frame, so a path that ends a routine sets the shared flag read by RoutineHandle
 * and then destroys the frame. An exception in a routine's body is logged and ends that routine
 * alone.
 */
#include "engine/core/routine.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

#include <exception>

namespace eng {

// Rethrowing gives access to the error's type. Nothing escapes from here, so the coroutine goes on
// to its final suspend and run frees it like one that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("A routine stopped with an error: {}", e.what());
    } catch (...) {
        log::error("A routine stopped with an unknown error");
    }
}

namespace detail {
void suspendRoutine(Routine::handle_type h, WaitCondition wait) {
    auto& p = h.promise();
    // This stamp makes isDue refuse the current frame: a wait begun in frame 10 can end in frame
    // 11 at the earliest, even WaitSeconds{0}.
    wait.suspendedFrame = p.scheduler->frame();
    p.wait = std::move(wait);
    p.scheduler->park(h);
}
double currentGameTime(Routine::handle_type h) {
    const auto& p = h.promise();
    return p.sceneClock ? p.sceneClock->time() : p.scheduler->gameTime();
}
}  // namespace detail

Scheduler::~Scheduler() { killAll(); }

RoutineHandle Scheduler::start(Routine routine, Handle owner, const SceneClock* sceneClock) {
    auto h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;
    h.promise().owner = owner;
    h.promise().sceneClock = sceneClock;
    RoutineHandle result(h.promise().finished);
    run(h);
    return result;
}

void Scheduler::park(Routine::handle_type h) { waiting_.push_back(h); }

void Scheduler::run(Routine::handle_type h) {
    // The final suspend keeps an ended coroutine's frame in place, so done() can be asked and the
    // destroy below is needed. One that is not done has parked itself again during this call.
    h.resume();
    if (h.done()) {
        *h.promise().finished = true;
        h.destroy();
    }
}

bool Scheduler::isDue(const Routine::promise_type& p) const {
    const WaitCondition& w = p.wait;
    if (frame_ <= w.suspendedFrame) return false;
    if (p.sceneClock && p.sceneClock->paused()) return false;
    const double now = p.sceneClock ? p.sceneClock->time() : gameTime_;
    switch (w.kind) {
        case WaitCondition::Kind::Frame: return true;
        // A small tolerance so that sums of fixed frame durations land on the intended frame.
        case WaitCondition::Kind::Seconds: return now + 1e-9 >= w.resumeAt;
        case WaitCondition::Kind::Until: return !w.ready || w.ready();
    }
    return true;
}

void Scheduler::resumeDue(double gameTime, uint64_t frame) {
    setClock(gameTime, frame);
    // Routines parked while this runs are not looked at before the next frame. The two lists trade places
    // so that neither is allocated again frame after frame.
    batch_.swap(waiting_);
    waiting_.clear();
    for (size_t i = 0; i < batch_.size(); ++i) {
        auto h = batch_[i];
        bool ownerAlive = Registry::instance().resolve(h.promise().owner) != nullptr;
        bool due = false;
        if (ownerAlive) {
            try {
                due = isDue(h.promise());
            } catch (const std::exception& e) {
                log::error("A routine's wait condition failed: {}", e.what());
                // The wait counts as over, so the routine goes on past it instead of failing the
                // same way frame after frame.
                due = true;
            }
        }
        if (!due) {
            waiting_.push_back(h);
            continue;
        }
        run(h);
    }
    batch_.clear();
}

void Scheduler::killOrphans() {
    std::erase_if(waiting_, [](Routine::handle_type h) {
        if (Registry::instance().resolve(h.promise().owner)) return false;
        *h.promise().finished = true;
        h.destroy();
        return true;
    });
}

void Scheduler::killAll() {
    for (auto h : waiting_) {
        *h.promise().finished = true;
        h.destroy();
    }
    waiting_.clear();
}

}  // namespace eng
