/*
 * Runs the frame: starts new behaviours, calls their fixed, normal and late updates in class
 * order, steps the subsystems, then carries out queued destruction and scene loads. Registered
 * behaviours wait in pendingStart for their Start and move to dormant while inactive; live holds
 * them in call order, and the per-pass call lists are drawn from it. These lists hold raw
 * pointers, so during a pass additions go to incoming and destroyed objects are kept in graveyard
 * until the outermost pass ends. A loaded scene replaces the active one, while the persistent
 * scene stays until the World ends.
 */
#include "engine/scene/World.h"

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ClassOrder.h"
#include "engine/time/Time.h"

#include <typeindex>
#include <unordered_map>

namespace gf {
namespace {

World* current = nullptr;
constexpr int maxStepsPerFrame = 8;

std::unordered_map<std::type_index, int>& classOrders() {
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}

/// The callbacks each class leaves to the base, learnt from the first of its kind that was called.
std::unordered_map<std::type_index, uint8_t>& quietClasses() {
    static std::unordered_map<std::type_index, uint8_t> quiet;
    return quiet;
}

int PassIndex(uint8_t pass) {
    return pass == World::fixedUpdatePass ? 0 : pass == World::updatePass ? 1 : 2;
}

// Lower order runs first, and equal orders run in order of registration: (0, seq 9) comes before
// (5, seq 2), and (0, seq 3) before (0, seq 9).
bool before(const Behaviour* a, int orderA, uint64_t seqA, int orderB, uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

} // namespace

int ClassOrder(std::type_index type) {
    auto it = classOrders().find(type);
    return it == classOrders().end() ? 0 : it->second;
}

// Register reads the order once, so a change here reaches behaviours registered afterwards and
// leaves those already listed where they are.
bool SetClassOrder(std::type_index type, int order) {
    classOrders()[type] = order;
    return true;
}

Subsystem::~Subsystem() {
    if (World* world = World::CurrentOrNull()) world->RemoveSubsystem(*this);
}

World::World() {
    if (current) throw std::logic_error("only one World may exist at a time");
    current = this;
    TaskScheduler::SetCurrent(&scheduler);
    persistentStorage = std::make_unique<Scene>("Persistent", -1);
    persistent = persistentStorage.get();
}

// The active scene goes first, while persistent objects still exist for its OnDestroy callbacks.
// The scheduler and the current pointer stay in place until the last destruction has run, as those
// callbacks may use them.
World::~World() {
    if (active) Unload(std::move(active));
    for (auto& root : std::vector(persistent->roots)) DestroyNode(*root);
    persistent->roots.clear();
    FlushDestroy();
    scheduler.Clear();
    TaskScheduler::SetCurrent(nullptr);
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no World is running");
    return *current;
}
World* World::CurrentOrNull() {
    return current;
}

void World::ReportFailure(const Object* where, const char* what, const char* error) {
    std::string place = where ? where->DebugPath() : "(engine)";
    if (error)
        Log::Error("{}: {} failed: {}", place, what, error);
    else
        Log::Error("{}: {} failed with an unknown error", place, what);
}

// --- Behaviours ---

void World::Register(Behaviour& b) {
    b.sequence = nextSequence++;
    b.order = ClassOrder(typeid(b));
    if (auto it = quietClasses().find(typeid(b)); it != quietClasses().end()) b.quiet |= it->second;
    pendingStart.push_back(&b);
    // A pass over the live list is running: inserting now would shift it under the loop.
    if (passDepth > 0) {
        incoming.push_back(&b);
        return;
    }
    InsertLive(b);
}

// A newly registered behaviour has the highest sequence so far, so it lands after those of equal
// order. The call lists are built from live and go stale with it.
void World::InsertLive(Behaviour& b) {
    auto at = std::upper_bound(live.begin(), live.end(), &b, [](const Behaviour* x, const Behaviour* y) {
        return before(x, x->order, x->sequence, y->order, y->sequence);
    });
    live.insert(at, &b);
    callsStale = 7;
}

// Remembers for the class that this callback is left to the base; Register hands that on to later
// instances. A list being walked is not touched: the stale bit has it rebuilt before the next such
// pass.
void World::Quiet(Behaviour& b, uint8_t pass) {
    quietClasses()[typeid(b)] |= pass;
    callsStale |= pass;
}

void World::BeginPass() {
    ++passDepth;
}

void World::EndPass() {
    if (--passDepth > 0) return;
    auto added = std::move(incoming);
    incoming.clear();
    for (Behaviour* b : added)
        if (!b->destroyed) InsertLive(*b);
    // The lists must drop their destroyed entries before graveyard lets go of the objects, since
    // Compact still reads the destroyed flag through the raw pointers.
    Compact();
    graveyard.clear();
}

void World::EachLive(const char* what, void (Behaviour::*callback)(), uint8_t pass) {
    auto& list = calls[PassIndex(pass)];
    if (callsStale & pass) {
        // The bit is cleared before the callbacks run, so a call to Quiet during the pass marks
        // the list stale again for the next one.
        callsStale &= uint8_t(~pass);
        list.clear();
        for (Behaviour* b : live)
            if (!(b->quiet & pass)) list.push_back(b);
    }
    BeginPass();
    // By index: what a callback adds or destroys changes the lists only when the pass ends.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b->started && !b->destroyed && b->IsActiveAndEnabled()) Guard(b, what, [b, callback] { (b->*callback)(); });
    }
    EndPass();
}

// Works in rounds: each takes what is pending, sorts it and calls Start on those that are active;
// what these Starts add forms the next round. The limit of 64 rounds ends a chain in which one
// Start keeps adding another, and the rest stays pending for the next call.
void World::RunStarts() {
    BeginPass();
    // A start that loads a scene runs starts again inside this pass: that one uses buffers of its own.
    std::vector<Behaviour*> nested, nestedSpare, nestedAsleep;
    auto& batch = startsRunning ? nested : startBatch;
    auto& merged = startsRunning ? nestedSpare : startSpare;
    auto& asleep = startsRunning ? nestedAsleep : startLater;
    bool outer = !startsRunning;
    startsRunning = true;
    auto order = [](const Behaviour* x, const Behaviour* y) {
        return before(x, x->order, x->sequence, y->order, y->sequence);
    };
    // Starts may add behaviours whose Start also runs in this pass.
    for (int pass = 0; pass < 64 && (!pendingStart.empty() || startsWoken); ++pass) {
        batch.swap(pendingStart);
        pendingStart.clear();
        // Sequences are unique, so this order is total and a plain sort keeps it stable without a buffer.
        std::sort(batch.begin(), batch.end(), order);
        if (startsWoken) {
            startsWoken = false;
            merged.clear();
            std::merge(batch.begin(), batch.end(), dormant.begin(), dormant.end(), std::back_inserter(merged), order);
            dormant.clear();
            batch.swap(merged);
            merged.clear();
        }
        bool ran = false;
        asleep.clear();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Behaviour* b = batch[i];
            if (b->destroyed) continue;
            if (!b->IsActiveAndEnabled()) {
                asleep.push_back(b); // starts when first enabled
                continue;
            }
            b->started = true;
            ran = true;
            Guard(b, "Start", [b] { b->Start(); });
            if (startsWoken) WakeInto(batch, i, asleep);
        }
        batch.clear();
        // asleep was filled in batch order and is therefore sorted, as the merge requires; dormant
        // stays sorted in turn.
        if (!asleep.empty()) {
            merged.clear();
            std::merge(asleep.begin(), asleep.end(), dormant.begin(), dormant.end(), std::back_inserter(merged), order);
            dormant.swap(merged);
            merged.clear();
            asleep.clear();
        }
        // No Start ran, so none can have added or woken anything for another round.
        if (!ran) break;
    }
    if (outer) startsRunning = false;
    EndPass();
}

// Splits the sleepers around batch[at], the behaviour just started. With that one at order 0, a
// sleeper of order -5 goes to pendingStart for the next round, and one of order 10 is merged into
// the rest of this batch. Entries up to `at` stay in place, so the caller's index remains right,
// but iterators into the batch would not survive.
void World::WakeInto(std::vector<Behaviour*>& batch, std::size_t at, std::vector<Behaviour*>& asleep) {
    startsWoken = false;
    // Those this batch found asleep may be awake now: the next batch looks at them again.
    pendingStart.insert(pendingStart.end(), asleep.begin(), asleep.end());
    asleep.clear();
    if (dormant.empty()) return;
    auto order = [](const Behaviour* x, const Behaviour* y) {
        return before(x, x->order, x->sequence, y->order, y->sequence);
    };
    std::vector<Behaviour*> later;
    for (Behaviour* d : dormant) {
        if (d->destroyed) continue;
        // Its place in this batch has passed: it waits for the next one.
        if (order(d, batch[at]))
            pendingStart.push_back(d);
        else
            later.push_back(d);
    }
    dormant.clear();
    std::vector<Behaviour*> tail;
    std::merge(batch.begin() + long(at) + 1, batch.end(), later.begin(), later.end(), std::back_inserter(tail), order);
    batch.resize(at + 1);
    batch.insert(batch.end(), tail.begin(), tail.end());
}

// The queue shares ownership, so the object lives at least until the flush. A second entry for the
// same object is skipped there.
void World::QueueDestroy(Object& o) {
    destroyQueue.push_back(o.shared_from_this());
}

void World::FlushDestroy() {
    // The batch keeps its room for the next frame, unless this flush runs inside another.
    std::vector<std::shared_ptr<Object>> nested;
    auto& batch = flushing ? nested : destroyBatch;
    bool outer = !std::exchange(flushing, true);
    // An OnDestroy may queue more objects. They land in the emptied destroyQueue, not in the batch
    // being walked, and the loop takes them up in this same flush.
    while (!destroyQueue.empty()) {
        batch.clear();
        batch.swap(destroyQueue);
        for (auto& o : batch) {
            if (o->destroyed) continue;
            if (auto* node = dynamic_cast<Node*>(o.get()))
                DestroyNode(*node);
            else if (auto* b = dynamic_cast<Behaviour*>(o.get()))
                DestroyBehaviour(*b);
        }
        batch.clear();
    }
    if (outer) flushing = false;
    Compact();
}

void World::CollectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (auto& c : node.children) CollectSubtree(*c, out);
}

void World::DestroyNode(Node& node) {
    if (node.destroyed) return;
    std::shared_ptr<Node> keep = std::static_pointer_cast<Node>(node.shared_from_this());
    // Deactivate the subtree first: OnDisable and task ends, as for SetActive(false).
    std::vector<Node*> nested;
    auto& subtree = destroyingNode ? nested : destroySubtree;
    bool outer = !std::exchange(destroyingNode, true);
    struct Ending {
        bool& flag;
        bool outer;
        std::vector<Node*>& list;
        ~Ending() {
            list.clear();
            if (outer) flag = false;
        }
    } ending{destroyingNode, outer, subtree};
    subtree.clear();
    CollectSubtree(node, subtree);
    node.destroying = true;
    if (node.activeInHierarchy) {
        node.activeSelf = false;
        node.RefreshActivity(false);
    }
    for (Node* n : subtree) {
        if (passDepth > 0) graveyard.push_back(n->shared_from_this());
        // A copy, as OnDestroy may add or remove behaviours; the outermost destruction reuses its room.
        std::vector<std::shared_ptr<Behaviour>> ownCopy;
        // Only the outermost call uses this buffer; a DestroyNode started from an OnDestroy here
        // gets its own copy and cannot overwrite the list being walked.
        static std::vector<std::shared_ptr<Behaviour>> kept;
        auto& copy = outer ? kept : ownCopy;
        copy.assign(n->behaviours.begin(), n->behaviours.end());
        for (auto& b : copy) {
            if (b->destroyed) continue;
            if (passDepth > 0) graveyard.push_back(b);
            b->tasks.Clear();
            if (b->awoken) Guard(b.get(), "OnDestroy", [&] { b->OnDestroy(); });
            // Set after OnDestroy, so a Ref to the behaviour still resolves inside its own
            // callback and reads null from here on.
            b->destroyed = true;
        }
        copy.clear();
        n->destroyed = true;
    }
    compactNeeded = true;
    Compact();
    // Just the top node is unlinked; descendants remain in the child lists of their destroyed
    // parents and are released with them.
    if (node.parent) {
        auto& list = node.parent->children;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        node.parent = nullptr;
    } else if (node.scene) {
        node.scene->Remove(node);
    }
}

void World::DestroyBehaviour(Behaviour& b) {
    if (b.destroyed) return;
    std::shared_ptr<Object> keep = b.shared_from_this();
    if (passDepth > 0) graveyard.push_back(keep);
    b.tasks.Clear();
    if (b.enabledState) {
        // Cleared before the callback, so destroying b again from inside OnDisable does not call
        // OnDisable a second time.
        b.enabledState = false;
        Guard(&b, "OnDisable", [&] { b.OnDisable(); });
    }
    if (b.awoken) Guard(&b, "OnDestroy", [&] { b.OnDestroy(); });
    b.destroyed = true;
    compactNeeded = true;
    Compact();
    if (b.owner) {
        auto& list = b.owner->behaviours;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& x) { return x.get() == &b; }), list.end());
    }
}

void World::Compact() {
    // During a pass the destroyed stay listed (and kept in memory) until it ends.
    if (!compactNeeded || passDepth > 0) return;
    compactNeeded = false;
    live.erase(std::remove_if(live.begin(), live.end(), [](Behaviour* b) { return b->destroyed; }), live.end());
    callsStale = 7;
    dormant.erase(std::remove_if(dormant.begin(), dormant.end(), [](Behaviour* b) { return b->destroyed; }),
                  dormant.end());
    pendingStart.erase(
        std::remove_if(pendingStart.begin(), pendingStart.end(), [](Behaviour* b) { return b->destroyed; }),
        pendingStart.end());
    incoming.erase(std::remove_if(incoming.begin(), incoming.end(), [](Behaviour* b) { return b->destroyed; }),
                   incoming.end());
}

// --- Scenes ---

std::shared_ptr<SceneLoad> World::LoadScene(const std::string& nameOrIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->name = nameOrIndex;
    if (!resolveScene || !resolveScene(nameOrIndex, load->name, load->index)) {
        Log::Error("there is no scene '{}'; scenes are listed in content/scenes/scenes.xml", nameOrIndex);
        load->done = true;
        load->finished.Resolve(false);
        return load;
    }
    pendingLoads.push_back(load);
    return load;
}

// A load that is already done on return was not found. Otherwise it is taken out of the queue
// again, or the end of the frame would load the scene a second time.
bool World::LoadSceneNow(const std::string& nameOrIndex) {
    auto load = LoadScene(nameOrIndex);
    if (load->done) return false;
    pendingLoads.erase(std::remove(pendingLoads.begin(), pendingLoads.end(), load), pendingLoads.end());
    ActivateLoadedScene(load);
    return load->finished.Value();
}

// The old scene is destroyed before the new one is made, and active is null meanwhile. An
// exception while building is logged and makes the result false, yet what was built stays active
// and goes through the remaining steps.
void World::ActivateLoadedScene(std::shared_ptr<SceneLoad> load) {
    if (active) Unload(std::move(active));
    active = std::make_shared<Scene>(load->name, load->index);
    bool ok = true;
    if (buildScene) {
        try {
            buildScene(*active);
        } catch (const std::exception& e) {
            Log::Error("scene '{}' could not be loaded: {}", load->name, e.what());
            ok = false;
        }
    }
    load->progress = 0.9f;
    // Listeners hear of the scene first, then waits that are ready get their turn, and last come
    // the Starts of its behaviours.
    FireLoaded(*active);
    load->finished.Resolve(ok);
    scheduler.RunReadyWaits();
    RunStarts();
    load->progress = 1;
    load->done = true;
}

void World::OnSceneLoaded(Object& owner, std::function<void(Scene&)> listener) {
    loadListeners.push_back({owner.weak_from_this(), std::move(listener)});
}

void World::FireLoaded(Scene& scene) {
    // A copy, since a listener may add others; those are first called at the next load.
    auto listeners = loadListeners;
    for (auto& l : listeners) {
        auto owner = l.owner.lock();
        if (!owner || owner->IsDestroyed()) continue;
        Guard(owner.get(), "scene-loaded listener", [&] { l.fn(scene); });
    }
    loadListeners.erase(std::remove_if(loadListeners.begin(), loadListeners.end(),
                                       [](auto& l) { return l.owner.expired() || l.owner.lock()->IsDestroyed(); }),
                        loadListeners.end());
}

void World::Unload(std::shared_ptr<Scene> scene) {
    for (Subsystem* s : subsystems) s->SceneUnloading(*scene);
    for (auto& root : std::vector(scene->roots)) DestroyNode(*root);
    FlushDestroy();
}

void World::DontDestroyOnLoad(Node& node) {
    if (node.parent) throw std::logic_error("only a root node can outlive its scene: " + node.DebugPath());
    if (node.scene == persistent) return;
    // Remove drops the old scene's ownership; without this pointer the node could die before the
    // persistent scene takes it.
    auto keep = std::static_pointer_cast<Node>(node.shared_from_this());
    if (node.scene) node.scene->Remove(node);
    persistent->roots.push_back(keep);
    node.JoinScene(persistent);
}

// --- The frame ---

void World::AddSubsystem(Subsystem& s) {
    subsystems.push_back(&s);
}
void World::RemoveSubsystem(Subsystem& s) {
    subsystems.erase(std::remove(subsystems.begin(), subsystems.end(), &s), subsystems.end());
}

void World::RunFrame(double seconds, double wall) {
    ++frameNumber;
    Time::BeginFrame(seconds, wall);
    for (Subsystem* s : subsystems) s->BeginFrame();
    RunStarts();

    // Physics steps. A step of 0 (pause) runs none and keeps no debt.
    stepsLastFrame = 0;
    float step = Time::FixedDeltaTime();
    if (step <= 0) {
        stepAccumulator = 0;
    } else {
        stepAccumulator += Time::DeltaTime();
        // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is left, which gives a
        // blend of 0.5 below.
        while (stepAccumulator >= step && stepsLastFrame < maxStepsPerFrame) {
            Time::BeginStep();
            RunStarts();
            EachLive("FixedUpdate", &Behaviour::FixedUpdate, fixedUpdatePass);
            for (Subsystem* s : subsystems) s->Step(step);
            scheduler.RunStepWaits();
            Time::EndStep();
            stepAccumulator -= step;
            ++stepsLastFrame;
            // Read again, as a callback may have changed the step; a step of 0 ends the loop at
            // once.
            step = Time::FixedDeltaTime();
            if (step <= 0) break;
        }
        // At the cap, whole steps still owed are dropped and the fraction is kept: 0.25
        // accumulated at a step of 0.02 runs 8 steps, leaves 0.09, and carries 0.01 into the next
        // frame.
        if (stepsLastFrame == maxStepsPerFrame && step > 0) stepAccumulator = std::fmod(stepAccumulator, double(step));
    }
    float blend = step > 0 ? float(stepAccumulator / step) : 1.0f;
    Time::SetStepBlend(Clamp01(blend));
    for (Subsystem* s : subsystems) s->AfterSteps(Time::StepBlend());

    RunStarts();
    EachLive("Update", &Behaviour::Update, updatePass);
    scheduler.RunFrameWaits();
    for (Subsystem* s : subsystems) s->Animate();
    EachLive("LateUpdate", &Behaviour::LateUpdate, lateUpdatePass);
    for (Subsystem* s : subsystems) s->Draw();
    scheduler.RunEndOfFrameWaits();

    FlushDestroy();
    if (!pendingLoads.empty()) {
        // Moved out first, so a load requested while these activate waits for the next frame. With
        // several in the queue, each replaces the one before and the last stays active.
        auto loads = std::move(pendingLoads);
        pendingLoads.clear();
        for (auto& l : loads) ActivateLoadedScene(l);
        FlushDestroy();
    }
    for (Behaviour* b : live)
        if (!b->tasks.Empty()) b->tasks.Prune();
}

} // namespace gf
