#pragma once
// The wait lists that the frame loop drains, each in its own phase.

#include "engine/tasks/TaskCore.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace gf {

class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();

    /// The scheduler of the running world; a fallback one when there is none (tests of plain tasks).
    static TaskScheduler& Current();
    static void SetCurrent(TaskScheduler* scheduler);

    /// Goes on in the task phase of the next frame, even when the wait began before this frame's.
    void WaitFrame(detail::Waiter w);
    void WaitEndOfFrame(detail::Waiter w) { endWaits.push_back(std::move(w)); }
    void WaitStep(detail::Waiter w) { stepWaits.push_back(std::move(w)); }
    void WaitSeconds(detail::Waiter w, float seconds, bool unscaled);
    void WaitCondition(detail::Waiter w, std::function<bool()> condition);
    /// Goes on in the next task phase.
    void Ready(detail::Waiter w) { readyWaits.push_back(std::move(w)); }

    // Phases, called by the frame loop.
    void RunFrameWaits();
    void RunEndOfFrameWaits();
    void RunStepWaits();
    /// Resumes the tasks whose results arrived (a scene that finished loading, a reply).
    void RunReadyWaits() { Drain(readyWaits); }

    /// Resumes one waiter if its task still exists and was not stopped; logs a task that ended by an exception.
    static void Resume(const detail::Waiter& w);

    /// Requests in flight: the driver holds its clock still while any is.
    int requestsInFlight = 0;

    /// Clears every wait list (on shutdown: the tasks themselves die with their owners).
    void Clear();

private:
    struct Timed {
        detail::Waiter waiter;
        double deadline;
        bool unscaled;
        int64_t frame; // the frame the wait began in: it never ends in that frame's task phase
    };
    struct FrameWait {
        detail::Waiter waiter;
        int64_t frame;
    };
    struct Conditional {
        detail::Waiter waiter;
        std::function<bool()> condition;
    };
    void Drain(std::vector<detail::Waiter>& list);

    std::vector<FrameWait> frameWaits;
    std::vector<detail::Waiter> endWaits, stepWaits, readyWaits;
    std::vector<Timed> timed;
    std::vector<Conditional> conditions;
    // Storage the frame's passes swap in and out, so waiting allocates nothing once warm. A nested pass
    // finds them taken and uses fresh ones.
    std::vector<detail::Waiter> spareWaiters;
    std::vector<FrameWait> frameDue, frameKeep;
    std::vector<Timed> timedDue, timedKeep;
    std::vector<Conditional> spareConditions;
};

} // namespace gf
