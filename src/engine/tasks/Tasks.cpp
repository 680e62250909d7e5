/*
 * Keeps suspended coroutines in wait lists and resumes them phase by phase, while each object's
 * list owns the records of the tasks started on it. A task reaches Start already run to its first
 * wait, where it queued a waiter. A phase later takes due waiters out of their list and passes
 * them to Resume, which skips destroyed or cancelled tasks. Ending or stopping a task moves
 * whoever awaits it to the ready list, drained at both ends of the task phase and after the
 * end-of-frame waits. Finished records stay listed until Prune, Stop or Clear removes them.
 */
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

#include <utility>

namespace gf {
namespace {

TaskScheduler* current = nullptr;

double TaskClock(bool unscaled) {
    return unscaled ? Time::UnscaledTime() : Time::TimeSinceStart();
}

void LogTaskError(TaskRoot& root) {
    auto* promise = root.task.Promise();
    if (!promise || !promise->error) return;
    try {
        std::rethrow_exception(promise->error);
    } catch (const std::exception& e) {
        Log::Error("{}: a task ended with an error: {}", root.owner ? root.owner->DebugPath() : "(task)", e.what());
    } catch (...) {
        Log::Error("{}: a task ended with an unknown error", root.owner ? root.owner->DebugPath() : "(task)");
    }
    // Resume and Prune may both report the same root; clearing the error keeps it to one log line.
    promise->error = nullptr;
}

} // namespace

// Runs inside the ending coroutine's final suspend, so the waiters are only queued here and resume
// from a later drain.
void NotifyTaskRootFinished(TaskRoot& root) {
    root.finished = true;
    for (auto& w : root.waiters) TaskScheduler::Current().Ready(w);
    root.waiters.clear();
}

// --- TaskList ---

TaskHandle TaskList::Start(Task<> task, Object* owner, std::shared_ptr<Object> keepAlive) {
    auto root = std::make_shared<TaskRoot>();
    root->owner = owner;
    root->keepAlive = std::move(keepAlive);
    root->task = std::move(task);
    auto* promise = root->task.Promise();
    if (!promise) return {};
    if (promise->done) { // ran to its end inside the call
        // Such a root is never listed: it dies on return and the handle expires, so awaiting it
        // goes on at once.
        root->finished = true;
        LogTaskError(*root);
        return TaskHandle(root);
    }
    // Waits in nested tasks find this record by walking up the awaiters, so one cancel flag and
    // one running count cover the whole chain.
    promise->root = root.get();
    roots.push_back(root);
    return TaskHandle(root);
}

void TaskList::Stop(const TaskHandle& handle) {
    auto r = handle.root.lock();
    if (!r) return;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i] != r) continue;
        r->cancelled = true;
        // A stopped task never reaches its final suspend, so those awaiting it are woken here.
        for (auto& w : r->waiters) TaskScheduler::Current().Ready(w);
        r->waiters.clear();
        // Erasing destroys the coroutine frame, which must not happen while it executes. A running
        // one stays listed as cancelled until Prune drops it.
        if (r->running == 0) roots.erase(roots.begin() + long(i));
        return;
    }
}

void TaskList::Clear() {
    // Taking the list first: destroying a frame may run destructors that touch this list.
    auto old = std::move(roots);
    roots.clear();
    for (auto& r : old) {
        r->cancelled = true;
        for (auto& w : r->waiters) TaskScheduler::Current().Ready(w);
        r->waiters.clear();
        if (r->running > 0) roots.push_back(r); // dies at its next wait
    }
    old.clear();
}

// Can be 0 while Empty() is false, as ended tasks stay listed until pruned.
int TaskList::Count() const {
    int n = 0;
    for (auto& r : roots)
        if (!r->finished && !r->cancelled) ++n;
    return n;
}

void TaskList::Prune() {
    auto it = std::remove_if(roots.begin(), roots.end(), [](auto& r) {
        if (r->running > 0) return false;
        if (r->finished) LogTaskError(*r);
        return r->finished || r->cancelled;
    });
    if (it == roots.end()) return;
    // The dead leave the list before they are let go of: their frames' destructors may touch it. The room
    // is kept for the next prune, unless this one runs inside another's.
    static std::vector<std::shared_ptr<TaskRoot>> kept;
    static bool inUse = false;
    std::vector<std::shared_ptr<TaskRoot>> own;
    auto& dead = inUse ? own : kept;
    bool outer = !std::exchange(inUse, true);
    dead.assign(std::make_move_iterator(it), std::make_move_iterator(roots.end()));
    roots.erase(it, roots.end());
    dead.clear();
    if (outer) inUse = false;
}

// --- TaskScheduler ---

TaskScheduler::TaskScheduler() = default;
TaskScheduler::~TaskScheduler() {
    // Destroying a scheduler that is no longer current leaves its successor in place.
    if (current == this) current = nullptr;
}

TaskScheduler& TaskScheduler::Current() {
    static TaskScheduler fallback;
    return current ? *current : fallback;
}

void TaskScheduler::SetCurrent(TaskScheduler* scheduler) {
    current = scheduler;
}

void TaskScheduler::Resume(const detail::Waiter& w) {
    // The token expires with the coroutine frame, so it is tested before the raw promise and
    // handle are touched.
    if (w.promise && w.alive.expired()) return; // its task was destroyed
    TaskRoot* root = w.promise ? w.promise->FindRoot() : nullptr;
    if (root && root->cancelled) return;
    // Keep the root record alive while its chain runs; it may be stopped from inside.
    std::shared_ptr<Object> keep = root ? root->keepAlive : nullptr;
    // While this is above 0, Stop, Clear and Prune leave the record and its frame in place.
    if (root) ++root->running;
    // If a nested task ends here, its final suspend passes control straight to the task awaiting
    // it, within this same call.
    w.handle.resume();
    if (root) {
        --root->running;
        if (root->finished) LogTaskError(*root);
        // Stopped while it ran (its owner was destroyed from inside it): the record and the behaviour
        // would otherwise hold each other for ever.
        if (root->running == 0 && root->cancelled) root->keepAlive.reset();
    }
}

void TaskScheduler::WaitFrame(detail::Waiter w) {
    frameWaits.push_back({std::move(w), Time::FrameCount()});
}

void TaskScheduler::WaitSeconds(detail::Waiter w, float seconds, bool unscaled) {
    // With 0 or negative seconds the deadline has already passed, so the frame stamp alone holds
    // the task back until the next frame.
    timed.push_back({std::move(w), TaskClock(unscaled) + double(seconds), unscaled, Time::FrameCount()});
}

void TaskScheduler::WaitCondition(detail::Waiter w, std::function<bool()> condition) {
    conditions.push_back({std::move(w), std::move(condition)});
}

void TaskScheduler::Drain(std::vector<detail::Waiter>& list) {
    if (list.empty()) return;
    auto batch = std::move(spareWaiters);
    batch.clear();
    // Waits added by the resumed tasks go to the emptied list, not the batch being walked, and
    // stay for the next drain.
    batch.swap(list);
    for (auto& w : batch) Resume(w);
    batch.clear();
    spareWaiters = std::move(batch);
}

void TaskScheduler::RunFrameWaits() {
    Drain(readyWaits);
    // A wait begun in this frame (from an update) ends in the next one, not later in this same frame.
    const int64_t frame = Time::FrameCount();
    if (!frameWaits.empty()) {
        auto due = std::move(frameDue), keep = std::move(frameKeep);
        due.clear();
        keep.clear();
        // A wait stamped in frame 7 is kept while the count is 7 and due once it is 8.
        for (auto& f : frameWaits) (f.frame < frame ? due : keep).push_back(std::move(f));
        // The kept waits go back before anything resumes, so a resumed task that waits again
        // appends to the live list.
        frameWaits.swap(keep);
        keep.clear();
        for (auto& f : due) Resume(f.waiter);
        due.clear();
        frameDue = std::move(due);
        frameKeep = std::move(keep);
    }
    if (!timed.empty()) {
        auto due = std::move(timedDue), keep = std::move(timedKeep);
        due.clear();
        keep.clear();
        for (auto& t : timed)
            (t.frame < frame && TaskClock(t.unscaled) >= t.deadline ? due : keep).push_back(std::move(t));
        timed.swap(keep);
        keep.clear();
        for (auto& t : due) Resume(t.waiter);
        due.clear();
        timedDue = std::move(due);
        timedKeep = std::move(keep);
    }
    if (!conditions.empty()) {
        auto batch = std::move(spareConditions);
        batch.clear();
        batch.swap(conditions);
        for (auto& c : batch) {
            if (c.waiter.promise && c.waiter.alive.expired()) continue;
            bool met = false;
            try {
                met = c.condition();
            } catch (const std::exception& e) {
                Log::Error("a task's wait condition failed: {}", e.what());
                // A condition that throws is not queued again, so its task stays suspended until
                // it is stopped or destroyed.
                continue;
            }
            if (met)
                Resume(c.waiter);
            else
                conditions.push_back(std::move(c));
        }
        batch.clear();
        spareConditions = std::move(batch);
    }
    // A task awaiting one that ended in the passes above goes on here, in the same frame.
    Drain(readyWaits);
}

void TaskScheduler::RunEndOfFrameWaits() {
    Drain(endWaits);
    Drain(readyWaits);
}

void TaskScheduler::RunStepWaits() {
    // A task that awaits another step while resumed here waits for the next call.
    Drain(stepWaits);
}

void TaskScheduler::Clear() {
    frameWaits.clear();
    endWaits.clear();
    stepWaits.clear();
    readyWaits.clear();
    timed.clear();
    conditions.clear();
}

} // namespace gf
