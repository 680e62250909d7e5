#pragma once
// Tasks are coroutines that run over several frames.
//
//   Task<> Panel::Close() {
//       AnimatorUtilities::AnimateElement("Store", false);
//       co_await AnimatorUtilities::WaitForDOTweenAnimation("Store");
//       Destroy(node());
//   }
//
// Starting or nesting a task runs it at once to its first wait. A task started with StartTask belongs to
// that object and ends when it is deactivated or destroyed; a nested task (co_await Other()) belongs to
// the task that awaits it. Waits: NextFrame, EndOfFrame, NextStep, Seconds, SecondsRealtime, WaitUntil,
// another task, a TaskHandle or a Pending result. Parameters are taken by value: a coroutine keeps
// references past the caller's lifetime, and a capturing lambda is never a coroutine.

#include "engine/tasks/TaskCore.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace gf {

class Object;
class TaskScheduler;
struct TaskRoot;
void NotifyTaskRootFinished(TaskRoot& root);

namespace detail {

template <class T>
struct ValueHolder {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T Take() { return std::move(*value); }
};
template <>
struct ValueHolder<void> {
    void return_void() {}
    void Take() {}
};

} // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase, detail::ValueHolder<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.done = true;
                if (p.root) NotifyTaskRootFinished(*p.root);
                if (p.continuation) return p.continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : h(std::exchange(o.h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            h = std::exchange(o.h, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool Done() const { return !h || h.promise().done; }
    bool Valid() const { return bool(h); }
    detail::PromiseBase* Promise() const { return h ? &h.promise() : nullptr; }

    // Awaiting a task: the awaiter goes on when it ends, with its result or its exception.
    bool await_ready() const noexcept { return Done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept {
        h.promise().continuation = parent;
        if constexpr (std::is_base_of_v<detail::PromiseBase, P>) h.promise().awaiter = &parent.promise();
    }
    T await_resume() {
        if (!h) {
            if constexpr (!std::is_void_v<T>)
                return T{};
            else
                return;
        }
        if (h.promise().error) std::rethrow_exception(h.promise().error);
        return h.promise().Take();
    }

private:
    explicit Task(Handle handle) : h(handle) {}
    void Release() {
        if (h) h.destroy();
        h = {};
    }
    Handle h;
};

/// A started task, as its owner keeps it.
struct TaskRoot {
    Task<> task;
    Object* owner = nullptr;
    std::shared_ptr<Object> keepAlive; // a running member task keeps its behaviour's memory alive
    std::vector<detail::Waiter> waiters;
    int running = 0;
    bool finished = false;
    bool cancelled = false;
};

/// A weak handle to a started task: it can be stopped and awaited. Awaiting one that has ended goes on at once.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRoot> r) : root(std::move(r)) {}
    bool Running() const {
        auto r = root.lock();
        return r && !r->finished && !r->cancelled;
    }
    bool await_ready() const { return !Running(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        root.lock()->waiters.push_back(detail::Waiter::Of(h));
    }
    void await_resume() const {}

private:
    friend class TaskList;
    std::weak_ptr<TaskRoot> root;
};

/// The tasks started on one object.
class TaskList {
public:
    TaskList() = default;
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList() { Clear(); }

    TaskHandle Start(Task<> task, Object* owner, std::shared_ptr<Object> keepAlive);
    void Stop(const TaskHandle& handle);
    /// Ends every task; one that is running right now ends at its next wait.
    void Clear();
    int Count() const;
    /// No task was started, or every one has been pruned.
    bool Empty() const { return roots.empty(); }
    /// Drops the tasks that have finished or were stopped while running.
    void Prune();

private:
    std::vector<std::shared_ptr<TaskRoot>> roots;
};

// ---- Waits ----

/// Goes on in the task phase of the next frame, never in the frame in which the wait began.
struct NextFrame {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};
struct EndOfFrame {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};
/// Goes on after the next physics step; waits as long as the step is 0.
struct NextStep {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};
/// Scaled game seconds; 0 or less still waits one frame.
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};
/// Unscaled seconds: goes on in pause too.
struct SecondsRealtime {
    explicit SecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};
/// Checked once a frame; goes on at once when already true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};

/// A result that arrives later (a server reply, a scene load). The waiting task goes on in the
/// task phase of the frame in which it arrives.
template <class T>
class Pending {
public:
    Pending() : state(std::make_shared<State>()) {}

    void Resolve(T value);
    bool Ready() const { return state->value.has_value(); }
    const T& Value() const { return *state->value; }

    bool await_ready() const { return Ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        state->waiters.push_back(detail::Waiter::Of(h));
    }
    T await_resume() const { return *state->value; }

private:
    struct State {
        std::optional<T> value;
        std::vector<detail::Waiter> waiters;
    };
    std::shared_ptr<State> state;
};

} // namespace gf

#include "engine/tasks/TaskScheduler.h" // the waits below need it whole

namespace gf {

template <class P>
void NextFrame::await_suspend(std::coroutine_handle<P> h) {
    TaskScheduler::Current().WaitFrame(detail::Waiter::Of(h));
}
template <class P>
void EndOfFrame::await_suspend(std::coroutine_handle<P> h) {
    TaskScheduler::Current().WaitEndOfFrame(detail::Waiter::Of(h));
}
template <class P>
void NextStep::await_suspend(std::coroutine_handle<P> h) {
    TaskScheduler::Current().WaitStep(detail::Waiter::Of(h));
}
template <class P>
void Seconds::await_suspend(std::coroutine_handle<P> h) {
    TaskScheduler::Current().WaitSeconds(detail::Waiter::Of(h), seconds, false);
}
template <class P>
void SecondsRealtime::await_suspend(std::coroutine_handle<P> h) {
    TaskScheduler::Current().WaitSeconds(detail::Waiter::Of(h), seconds, true);
}
template <class P>
void WaitUntil::await_suspend(std::coroutine_handle<P> h) {
    TaskScheduler::Current().WaitCondition(detail::Waiter::Of(h), condition);
}
template <class T>
void Pending<T>::Resolve(T value) {
    if (state->value) return;
    state->value.emplace(std::move(value));
    for (auto& w : state->waiters) TaskScheduler::Current().Ready(w);
    state->waiters.clear();
}

} // namespace gf
