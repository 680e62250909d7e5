#pragma once
// The frame loop and the life of every object.
//
// Each frame: network and input, physics steps (step callbacks, solve, queued contacts, step waits),
// updates, task waits, tweens and animation, late updates, drawing, end-of-frame waits, destruction.
// The order among behaviours is stable: by class order, then by creation.

#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class Behaviour;

/// An engine service that takes part in the frame: physics, animation, rendering, audio, input, network.
class Subsystem {
public:
    /// Leaves the running world, so a service may end before the world that it served.
    virtual ~Subsystem();
    /// Network and input, before the steps.
    virtual void BeginFrame() {}
    /// One physics step after the behaviours' FixedUpdate: solve and deliver contacts.
    virtual void Step(float seconds) {}
    /// After all steps of the frame; blend is how far the frame lies towards the next step.
    virtual void AfterSteps(float blend) {}
    /// Tweens and animation, after the task waits.
    virtual void Animate() {}
    /// After the late updates.
    virtual void Draw() {}
    /// A scene is about to be unloaded.
    virtual void SceneUnloading(Scene& scene) {}
};

/// A scene load in progress: progress runs from 0 to 0.9 while it builds, 1 once active.
struct SceneLoad {
    std::string name;
    int index = 0;
    float progress = 0;
    bool done = false;
    /// Resolves true once the scene is active (false when it could not be built); co_await it.
    Pending<bool> finished;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    /// The world that runs; exactly one exists while the game or a test runs.
    static World& Current();
    static World* CurrentOrNull();

    // --- Scenes ---
    Scene& Persistent() { return *persistent; }
    Scene* ActiveScene() const { return active.get(); }
    /// Builds a scene's content into an empty scene; throws ContentError for broken content.
    using SceneBuilder = std::function<void(Scene&)>;
    /// Resolves a scene by name or index; false when unknown.
    using SceneResolver = std::function<bool(const std::string& nameOrIndex, std::string& name, int& index)>;
    void SetSceneResolver(SceneResolver resolver) { resolveScene = std::move(resolver); }
    void SetSceneBuilder(std::function<void(Scene&)> builder) { buildScene = std::move(builder); }
    /// Replaces the active scene at the end of this frame: the old one unloads, every creation runs,
    /// then the loaded event and the tasks waiting for it, then every start.
    std::shared_ptr<SceneLoad> LoadScene(const std::string& nameOrIndex);
    /// Loads at once (tests and start-up); false and a logged error when the scene is unknown or broken.
    bool LoadSceneNow(const std::string& nameOrIndex);
    /// Listeners of a finished scene load, called before the starts.
    void OnSceneLoaded(Object& owner, std::function<void(Scene&)> listener);
    /// Moves a root node to the persistent scene.
    void DontDestroyOnLoad(Node& node);

    // --- The frame ---
    void AddSubsystem(Subsystem& s);
    void RemoveSubsystem(Subsystem& s);
    /// One frame of the given unscaled length; wall is the wall time that passed (the same, live).
    void RunFrame(double seconds, double wall);
    TaskScheduler& Scheduler() { return scheduler; }
    /// The physics steps run by the last frame.
    int StepsLastFrame() const { return stepsLastFrame; }
    int64_t FrameNumber() const { return frameNumber; }

    /// Calls fn, catching and logging what it throws with the object's path. False when it threw.
    /// A template, not a std::function: it runs for every behaviour in every pass of every frame.
    template <class F>
    static bool Guard(const Object* where, const char* what, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            ReportFailure(where, what, e.what());
        } catch (...) {
            ReportFailure(where, what, nullptr);
        }
        return false;
    }
    static void ReportFailure(const Object* where, const char* what, const char* error);

    // --- Behaviours (engine use) ---
    void Register(Behaviour& b);
    void QueueDestroy(Object& o);
    /// Destroys every queued object now.
    void FlushDestroy();
    void RunStarts();
    int BehaviourCount() const { return int(live.size()); }
    /// A behaviour that has not started may have become active and enabled: the starts look at the waiting again.
    void WakeStarts() { startsWoken = true; }

    /// The passes over the behaviours, as bits.
    static constexpr uint8_t fixedUpdatePass = 1, updatePass = 2, lateUpdatePass = 4;
    /// The behaviour's class leaves this pass's callback to the base: no pass calls it or its kind again.
    void Quiet(Behaviour& b, uint8_t pass);

private:
    void Unload(std::shared_ptr<Scene> scene);
    void ActivateLoadedScene(std::shared_ptr<SceneLoad> load);
    void DestroyNode(Node& node);
    static void CollectSubtree(Node& node, std::vector<Node*>& out);
    void DestroyBehaviour(Behaviour& b);
    void FireLoaded(Scene& scene);
    void Compact();
    void InsertLive(Behaviour& b);
    // A pass walks the live list; what is added or destroyed meanwhile joins or leaves it when the pass ends.
    void BeginPass();
    void EndPass();
    void EachLive(const char* what, void (Behaviour::*callback)(), uint8_t pass);
    /// Starts waiting for their first activation that may have just become active go into this batch of
    /// starts after the one that ran at `at` when they come later in the order, else into the next batch.
    void WakeInto(std::vector<Behaviour*>& batch, std::size_t at, std::vector<Behaviour*>& asleep);

    TaskScheduler scheduler;
    std::unique_ptr<Scene> persistentStorage;
    Scene* persistent = nullptr;
    std::shared_ptr<Scene> active;
    SceneResolver resolveScene;
    SceneBuilder buildScene;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads;
    struct LoadListener {
        std::weak_ptr<Object> owner;
        std::function<void(Scene&)> fn;
    };
    std::vector<LoadListener> loadListeners;

    std::vector<Subsystem*> subsystems;
    std::vector<Behaviour*> live; // sorted by (order, sequence)
    std::vector<Behaviour*> pendingStart;
    /// Not yet started, waiting for their first activation, in callback order. Pooled copies sleep here all
    /// race: they are looked at again only once something that had not started became active.
    std::vector<Behaviour*> dormant;
    bool startsWoken = false;
    /// The starts of the pass under way and buffers for the sleeping; kept between frames for their room.
    std::vector<Behaviour*> startBatch, startSpare, startLater;
    bool startsRunning = false;
    /// Per pass, the live behaviours whose class has that callback of its own, in callback order; rebuilt
    /// from the live list when its bit in callsStale is set.
    std::vector<Behaviour*> calls[3];
    uint8_t callsStale = 7;
    std::vector<std::shared_ptr<Object>> destroyQueue;
    std::vector<std::shared_ptr<Object>> destroyBatch;
    std::vector<Node*> destroySubtree;
    bool flushing = false, destroyingNode = false;
    uint64_t nextSequence = 1;
    double stepAccumulator = 0;
    int stepsLastFrame = 0;
    int64_t frameNumber = 0;
    bool compactNeeded = false;
    int passDepth = 0;
    std::vector<Behaviour*> incoming;               // registered during a pass
    std::vector<std::shared_ptr<Object>> graveyard; // destroyed during a pass, freed after it
};

} // namespace gf
