#pragma once
// A behaviour holds rules; content holds positions, colours, timings and wiring.
//
// Callbacks, all optional:
//   Awake       creation: inside Node::Add, or on the node's first activation
//   OnEnable    each time it becomes active and enabled (after Awake)
//   Start       once, before its first Update or FixedUpdate
//   FixedUpdate every physics step
//   Update, LateUpdate  every frame, while active and enabled
//   OnDisable   when it stops being active and enabled
//   OnDestroy   at the end of the frame in which it or its node was destroyed
// An exception thrown from a callback ends that callback only; it is logged with the node's path.

#include "engine/scene/Node.h"
#include "engine/tasks/Task.h"

namespace gf {

class Collider;
struct Collision;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    /// The node this behaviour sits on. Valid from Awake until it is destroyed.
    Node& node() const { return *owner; }
    std::string DebugPath() const override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool enable);
    /// Enabled on an active node.
    bool IsActiveAndEnabled() const;

    /// Runs a task on this behaviour at once, to its first wait. It ends when the node is deactivated, when
    /// this behaviour or its node is destroyed, or when stopped through the handle. Disabling the behaviour
    /// alone pauses its callbacks, not its tasks.
    TaskHandle StartTask(Task<> task);
    template <class T>
    TaskHandle StartTask(Task<T> task) {
        return StartTask(Discard(std::move(task)));
    }
    /// Runs a task on this behaviour and passes its result on through the Pending that a waiter awaits.
    /// The task belongs to this behaviour, not to the waiter: a request on a persistent service finishes
    /// even when the screen that asked has gone, and its result is then dropped.
    template <class T>
    Pending<T> StartTaskWithResult(Task<T> task) {
        Pending<T> result;
        StartTask(Deliver(std::move(task), result));
        return result;
    }
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();
    int RunningTaskCount() const;

    /// Destroys a node (and its subtree) or a behaviour at the end of the frame.
    static void Destroy(Node& node);
    static void Destroy(Behaviour& behaviour);
    static void Destroy(Node* node) {
        if (node) Destroy(*node);
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame loop skips a behaviour whose class leaves these to the base: each says so on its first call.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Physics events, after the solve of a step. Trigger enter and exit come once per collider pair.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

private:
    friend class World;
    friend class Node;
    template <class T>
    static Task<> Discard(Task<T> task) {
        co_await std::move(task);
    }
    template <class T>
    static Task<> Deliver(Task<T> task, Pending<T> result) {
        result.Resolve(co_await std::move(task));
    }

    Node* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledState = false; // OnEnable ran without a matching OnDisable
    uint64_t sequence = 0;     // creation order, for stable callback order
    int order = 0;             // class order: lower runs first
    uint8_t quiet = 0;         // World::Pass bits of the callbacks its class does not override
    TaskList tasks;

    void MarkQuiet(uint8_t pass);
};

} // namespace gf
