/*
 * Switches a behaviour on and off, runs its tasks and queues its destruction. Callbacks go through
 * World::Guard, and enabledState pairs each OnEnable with one OnDisable, whether the change comes
 * from here or from the node's activity. Destruction only sets a flag and queues; the World does
 * the rest.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace gf {

Behaviour::~Behaviour() = default;

std::string Behaviour::DebugPath() const {
    return (owner ? owner->DebugPath() : std::string("(detached)")) + ":" + ReadableTypeName(typeid(*this));
}

void Behaviour::SetEnabled(bool enable) {
    if (enabled == enable) return;
    enabled = enable;
    // On an inactive or not yet awoken node only the wish is stored; Node::RefreshActivity acts on
    // it at activation.
    if (!owner || !owner->ActiveInHierarchy() || !awoken) return;
    if (enable && !enabledState) {
        if (World* world = World::CurrentOrNull(); world && !started) world->WakeStarts();
        // Set before the callback, so that an OnEnable which disables itself still gets its
        // OnDisable.
        enabledState = true;
        World::Guard(this, "OnEnable", [&] { OnEnable(); });
    } else if (!enable && enabledState) {
        enabledState = false;
        World::Guard(this, "OnDisable", [&] { OnDisable(); });
    }
}

void Behaviour::FixedUpdate() {
    MarkQuiet(World::fixedUpdatePass);
}
void Behaviour::Update() {
    MarkQuiet(World::updatePass);
}
void Behaviour::LateUpdate() {
    MarkQuiet(World::lateUpdatePass);
}

// Reached when the base callback runs, so an override that calls the base is marked too. The bit
// makes each pass report once.
void Behaviour::MarkQuiet(uint8_t pass) {
    if (quiet & pass) return;
    quiet |= pass;
    if (World* world = World::CurrentOrNull()) world->Quiet(*this, pass);
}

bool Behaviour::IsActiveAndEnabled() const {
    return !destroyed && enabled && owner && owner->ActiveInHierarchy();
}

TaskHandle Behaviour::StartTask(Task<> task) {
    if (!owner || !owner->ActiveInHierarchy() || IsDestroying()) {
        // Like starting a task on an inactive object: it is refused, and says so.
        Log::Error("{}: a task was started on an inactive or destroyed behaviour; activate it first", DebugPath());
        return {};
    }
    return tasks.Start(std::move(task), this, shared_from_this());
}

void Behaviour::StopTask(const TaskHandle& handle) {
    tasks.Stop(handle);
}
void Behaviour::StopAllTasks() {
    tasks.Clear();
}
int Behaviour::RunningTaskCount() const {
    return tasks.Count();
}

void Behaviour::Destroy(Node& node) {
    if (node.IsDestroying()) return;
    // Flagged at once, so a second Destroy in the same frame does not queue it twice.
    node.destroying = true;
    World::Current().QueueDestroy(node);
}

void Behaviour::Destroy(Behaviour& behaviour) {
    if (behaviour.IsDestroying()) return;
    behaviour.destroying = true;
    World::Current().QueueDestroy(behaviour);
}

} // namespace gf
