#pragma once
// What the wait lists and the tasks share: a task's promise and a suspended coroutine to resume.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>

namespace gf {

struct TaskRoot;

namespace detail {

struct PromiseBase {
    PromiseBase* awaiter = nullptr; // the task that awaits this one
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    TaskRoot* root = nullptr; // set on the outermost task of a started chain
    bool done = false;
    std::shared_ptr<char> alive = std::make_shared<char>();

    /// The outermost task of this chain and its root record, if it was started on an object.
    TaskRoot* FindRoot() {
        PromiseBase* p = this;
        while (p->awaiter) p = p->awaiter;
        return p->root;
    }
};

/// A suspended coroutine that a wait list may resume, if it still exists.
struct Waiter {
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
    std::weak_ptr<char> alive;

    template <class P>
    static Waiter Of(std::coroutine_handle<P> h) {
        if constexpr (std::is_base_of_v<PromiseBase, P>)
            return {h, &h.promise(), h.promise().alive};
        else
            return {h, nullptr, {}};
    }
};

} // namespace detail

} // namespace gf
