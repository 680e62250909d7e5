/*
 * Checks the order in which a world runs scene loading, behaviour callbacks, tasks and subsystems,
 * and what happens when nodes or scenes change in the middle of a pass. Small behaviours append to
 * a shared log or count their calls, and each test compares the result after a set number of
 * frames. The fixture empties the log and teaches the world one loadable scene. Several tests
 * unload or add things from inside a callback, where a loop over live behaviours could skip an
 * entry, repeat one or touch freed memory.
 */
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/ClassOrder.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

// Shared by the whole file, so the fixture's constructor clears it before each test; tests that
// compare a later stretch clear it again themselves.
std::vector<std::string> calls;

// The label is read when a callback runs, not when the part is made. Awake runs inside Add, before
// a caller can set the label, and so logs a bare ".Awake", while Start sees the final name.
class Part : public Behaviour {
public:
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void Start() override { calls.push_back(label + ".Start"); }
};
// Stands for the menu's controller, which must start after everything it wires up.
class LastToStart : public Part {};
// A larger number starts later: 1000 puts this class behind the parts that have no order of their
// own.
GF_CLASS_ORDER(LastToStart, 1000);

class Loader : public Behaviour {
public:
    float progressSeen = -1;
    // Takes the shared pointer by value so that the suspended task keeps the load alive. The
    // progress is stored on resuming, which records how far the load was when its waiters ran.
    Task<> Load(std::shared_ptr<SceneLoad> load) {
        bool ok = co_await load->finished;
        calls.push_back(ok ? "waiter" : "waiter-failed");
        progressSeen = load->progress;
    }
};

struct SceneOrder : test::EngineTest {
    SceneOrder() {
        calls.clear();
        // Accepts the scene by name or by the text "1" and maps both to Garage with index 1.
        // Returning false marks the name as unknown, which the "Nowhere" test relies on.
        world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
            if (n != "Garage" && n != "1") return false;
            name = "Garage";
            index = 1;
            return true;
        });
    }
};

TEST_F(SceneOrder, CreationsThenTheLoadedEventAndItsWaitersThenStartsWithTheLateClassLast) {
    Node& keeper = world->Persistent().CreateRoot("Keeper");
    auto& loader = keeper.Add<Loader>();
    // The builder and the loaded handler capture this variable by reference while it is still
    // null. That works because the scene is built during Frames, after LoadScene has returned and
    // filled it in.
    std::shared_ptr<SceneLoad> load;
    world->SetSceneBuilder([&](Scene& s) {
        EXPECT_FLOAT_EQ(load->progress, 0) << "progress starts at 0 while the scene builds";
        // Created first on purpose: only its class order can move its Start behind those of "a"
        // and "b".
        s.CreateRoot("Menu").Add<LastToStart>().label = "menu";
        // The label is set after Add, so creation inside Add reads it empty.
        for (const char* name : {"a", "b"}) s.CreateRoot(name).Add<Part>().label = name;
    });
    world->OnSceneLoaded(keeper, [&](Scene& s) {
        calls.push_back("loaded:" + s.Name());
        EXPECT_FLOAT_EQ(load->progress, 0.9f);
    });
    load = world->LoadScene("1");
    loader.StartTask(loader.Load(load));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{".Awake", ".Awake", ".Awake", "loaded:Garage", "waiter", "a.Start",
                                               "b.Start", "menu.Start"}));
    EXPECT_FLOAT_EQ(loader.progressSeen, 0.9f) << "the waiters run before the scene is done";
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(world->ActiveScene()->Index(), 1);
    // The persistent scene isn't a loadable one, and its index reads -1.
    EXPECT_EQ(keeper.GetScene()->Index(), -1);
}

// The wait on finished still ends for a failed load, giving false, so a task waiting on it isn't
// left hanging.
TEST_F(SceneOrder, AnUnknownSceneIsAnErrorAndItsWaiterHearsFalse) {
    auto& loader = world->Persistent().CreateRoot("Keeper").Add<Loader>();
    test::ExpectErrors(1);
    loader.StartTask(loader.Load(world->LoadScene("Nowhere")));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waiter-failed"}));
}

class Indexer : public Behaviour {
public:
    std::vector<int> laps{1, 2};
    int index = 2;
    int reached = 0;
    // The counter stands after the checked access, so it rises only if At returns. With two laps,
    // index 2 is one past the end and the callback ends before it.
    void Update() override {
        At(laps, index) += 1;
        ++reached;
    }
    Task<> Count() {
        co_await NextFrame();
        At(laps, -1) = 0;
        ++reached;
    }
};

TEST_F(SceneOrder, IndexingOutsideAListEndsOneCallbackOrTaskAndNamesTheNode) {
    Scene& s = OpenScene("Track");
    auto& i = s.CreateRoot("Grid").CreateChild("Slot").Add<Indexer>();
    i.StartTask(i.Count());
    // Two frames bring three errors: one from Update in each frame and one from the task, which
    // ends at index -1.
    test::ExpectErrors(3);
    Frames(2);
    EXPECT_EQ(i.reached, 0);
    EXPECT_EQ(Log::ErrorCount(), 3);
    EXPECT_NE(Log::LastError().find("Track:Grid/Slot:Indexer"), std::string::npos) << Log::LastError();
    // A valid index shows that the earlier errors ended single callbacks and did not disable the
    // behaviour: lap 1 goes from 2 to 3.
    i.index = 1;
    Frames(1);
    EXPECT_EQ(i.laps[1], 3);
}

int aliveSelfUnloaders = 0;

class SelfUnloader : public Behaviour {
public:
    SelfUnloader() { ++aliveSelfUnloaders; }
    ~SelfUnloader() override { --aliveSelfUnloaders; }
    std::vector<int> seen;
    // The results go to a vector owned by the test, because this behaviour is gone by the time
    // they are checked. Copying the member seen after the unload also proves that the object's
    // memory outlived its scene.
    Task<> Run(std::vector<int>* out) {
        co_await NextFrame();
        seen.push_back(1);
        // Unloads the scene this behaviour sits in, from inside its own task.
        World::Current().LoadSceneNow("Garage");
        seen.push_back(2); // its memory is still there
        *out = seen;
        co_await NextFrame();
        out->push_back(3); // never: the task ended with its owner
    }
};

TEST_F(SceneOrder, ARunningTaskKeepsItsBehaviourAliveAndThenLetsItGo) {
    Scene& s = OpenScene("Track");
    auto& b = s.CreateRoot("Pit").Add<SelfUnloader>();
    // This reference is still in scope when the count reaches 0, so it doesn't keep the behaviour
    // alive; it turns empty instead.
    Ref<SelfUnloader> ref(b);
    std::vector<int> out;
    b.StartTask(b.Run(&out));
    // Runs more frames than the task can use, so a wrong resume after the second wait would show
    // up as a 3.
    Frames(3);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(aliveSelfUnloaders, 0) << "the behaviour is freed once its task has let go";
}

class Counter : public Behaviour {
public:
    int updates = 0, fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};
class EarlyCounter : public Counter {};
// The order -100 places a newly added one ahead of the behaviours already being visited. That
// shifts them along the list, and a pass that simply counted positions would then reach one of
// them again.
GF_CLASS_ORDER(EarlyCounter, -100);
class Spawner : public Counter {
public:
    bool spawnInStep = false;
    void Update() override {
        ++updates;
        if (!spawnInStep) node().Add<EarlyCounter>();
    }
    void FixedUpdate() override {
        ++fixed;
        if (spawnInStep) node().Add<EarlyCounter>();
    }
};

TEST_F(SceneOrder, ABehaviourAddedMidPassRunsNoOneTwice) {
    for (bool inStep : {false, true}) {
        SCOPED_TRACE(inStep ? "added in a step" : "added in an update");
        Scene& s = OpenScene("Track");
        auto& spawner = s.CreateRoot("Spawner").Add<Spawner>();
        spawner.spawnInStep = inStep;
        auto& other = s.CreateRoot("Other").Add<Counter>();
        // Slightly more than 0.02 seconds, so rounding can't leave the frame just short of its one
        // fixed step.
        Frames(1, 0.02 + 1e-6);
        EXPECT_EQ(spawner.updates, 1);
        EXPECT_EQ(spawner.fixed, 1);
        EXPECT_EQ(other.updates, 1);
        EXPECT_EQ(other.fixed, 1);
    }
}

class Unloader : public Counter {
public:
    void Update() override {
        ++updates;
        World::Current().LoadSceneNow("Garage");
    }
};

// Unloading removes the first four behaviours while the pass stands on the first of them. The
// survivor then moves to the front, where a pass that kept counting from its old position would
// miss it.
TEST_F(SceneOrder, AnUpdateThatUnloadsItsSceneSkipsNoSurvivor) {
    Scene& s = OpenScene("Track");
    s.CreateRoot("Unloader").Add<Unloader>();
    for (int i = 0; i < 3; ++i) s.CreateRoot("Doomed").Add<Counter>();
    Node& keeper = s.CreateRoot("Keeper");
    auto& survivor = keeper.Add<Counter>();
    world->DontDestroyOnLoad(keeper);
    Frames(1);
    EXPECT_EQ(world->ActiveScene()->Name(), "Garage");
    EXPECT_EQ(survivor.updates, 1);
    EXPECT_EQ(world->BehaviourCount(), 1);
}

/// Switches a node on from its Start or its first Update.
class Waker : public Part {
public:
    Node* target = nullptr;
    Behaviour* enable = nullptr;
    // Logs its own start before waking the target, so the log shows whether the sleeper's start
    // follows it.
    void Start() override {
        Part::Start();
        if (target) target->SetActive(true);
    }
    void Update() override {
        if (enable) enable->SetEnabled(true);
        // Cleared so that the behaviour is enabled once, in the first Update only.
        enable = nullptr;
    }
};

class Plain : public Behaviour {};
class Loud : public Plain {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(SceneOrder, AStartThatWaitedForItsActivationKeepsItsPlaceInTheOrder) {
    // Copies that went to sleep before their start (as pooled ones do) start when woken: within the batch
    // that woke them when they come later in the order, in the next batch when their turn has passed.
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "woken after its turn" : "woken before its turn");
        calls.clear();
        Scene& s = OpenScene("Track");
        auto make = [&](const char* label) -> Node& {
            Node& n = s.CreateRoot(label);
            n.Add<Part>().label = label;
            return n;
        };
        // Creation order decides the turn: made before the waker, the sleeper's turn has passed
        // when it is woken; made after it, its turn is still to come in the same batch.
        Node* sleeper = earlier ? &make("Sleeper") : nullptr;
        Node& w = s.CreateRoot("Waker");
        auto& waker = w.Add<Waker>();
        waker.label = "Waker";
        if (!earlier) sleeper = &make("Sleeper");
        sleeper->SetActive(false);
        waker.target = sleeper;
        make("After");
        Node& disabled = make("Disabled");
        auto* late = disabled.Get<Part>();
        late->SetEnabled(false);
        // Enabled in Update, after the frame's starts have run, so its Start isn't among those
        // collected below.
        waker.enable = late;
        Frames(1);
        std::vector<std::string> starts;
        for (auto& c : calls)
            if (c.ends_with(".Start")) starts.push_back(c);
        if (earlier)
            EXPECT_EQ(starts, (std::vector<std::string>{"Waker.Start", "After.Start", "Sleeper.Start"}));
        else
            EXPECT_EQ(starts, (std::vector<std::string>{"Waker.Start", "Sleeper.Start", "After.Start"}));
        Frames(1);
        EXPECT_EQ(calls.back(), "Disabled.Start") << "enabled in an update, it starts at the next frame";
    }
}

// Plain is added before Loud, so a finding that the base class has no Update must not be carried
// over to the derived class. The later Loud repeats this after both classes are known.
TEST_F(SceneOrder, AClassWithoutAnUpdateOfItsOwnLeavesItsSubclassesTheirs) {
    Scene& s = OpenScene("Track");
    s.CreateRoot("Plain").Add<Plain>();
    auto& loud = s.CreateRoot("Loud").Add<Loud>();
    s.CreateRoot("Plain again").Add<Plain>();
    auto& later = s.CreateRoot("Loud again").Add<Loud>();
    Frames(3);
    EXPECT_EQ(loud.updates, 3);
    EXPECT_EQ(later.updates, 3);
    auto& added = s.CreateRoot("Loud last").Add<Loud>();
    Frames(2);
    EXPECT_EQ(added.updates, 2);
    EXPECT_EQ(loud.updates, 5);
}

class FrameRecorder final : public Subsystem {
public:
    void BeginFrame() override { calls.push_back("begin frame"); }
    void Step(float) override { calls.push_back("solve"); }
    void AfterSteps(float) override { calls.push_back("after steps"); }
    void Animate() override { calls.push_back("animate"); }
    void Draw() override { calls.push_back("draw"); }
};

class FramePhases : public Behaviour {
public:
    void Start() override { calls.push_back("Start"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
    // Walks through the three kinds of wait in turn and then destroys its own node, so OnDestroy
    // closes the second frame's log.
    Task<> Waits() {
        co_await NextStep();
        calls.push_back("step wait");
        co_await NextFrame();
        calls.push_back("frame wait");
        co_await EndOfFrame();
        calls.push_back("end-of-frame wait");
        Destroy(node());
    }
};

// The first frame covers everything up to the step wait, which resumes after the solver. The frame
// wait begun there skips the rest of that frame and resumes in the next one, after Update and
// before the animation; the end-of-frame wait resumes after drawing.
TEST_F(SceneOrder, OneFrameRunsEveryPhaseInItsPlace) {
    FrameRecorder recorder;
    world->AddSubsystem(recorder);
    auto& b = OpenScene("Track").CreateRoot("Car").Add<FramePhases>();
    b.StartTask(b.Waits());
    Frames(1, 0.02 + 1e-6);
    world->RemoveSubsystem(recorder);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin frame", "Start", "FixedUpdate", "solve", "step wait",
                                               "after steps", "Update", "animate", "LateUpdate", "draw"}))
        << "a frame wait begun in a step goes on in the next frame";
    calls.clear();
    world->AddSubsystem(recorder);
    Frames(1, 0.02 + 1e-6);
    world->RemoveSubsystem(recorder);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"begin frame", "FixedUpdate", "solve", "after steps", "Update", "frame wait",
                                        "animate", "LateUpdate", "draw", "end-of-frame wait", "OnDestroy"}));
}

TEST_F(SceneOrder, SiblingOrderIsDataAndADetachedTreeHasNone) {
    Scene& s = OpenScene("Track");
    Node& panel = s.CreateRoot("Panel");
    for (const char* name : {"a", "b", "c"}) panel.CreateChild(name);
    panel.Find("c")->SetSiblingIndex(0);
    // An index past the end means last place: c moved to 0 gives "cab", then a moved to 99 gives
    // "cba".
    panel.Find("a")->SetSiblingIndex(99);
    std::string order;
    for (auto& c : panel.Children()) order += c->name;
    EXPECT_EQ(order, "cba");
    Node detached("Template");
    // Without a parent there are no siblings to be placed among, so the index stays 0 after being
    // set to 3.
    detached.SetSiblingIndex(3);
    EXPECT_EQ(detached.SiblingIndex(), 0);
}

TEST_F(SceneOrder, AServiceThatEndsBeforeItsWorldIsCalledNoMore) {
    // Under the address checker, a call into the freed service fails this test.
    auto recorder = std::make_unique<FrameRecorder>();
    world->AddSubsystem(*recorder);
    OpenScene("Track");
    // Destroyed without a RemoveSubsystem call, so the world has to notice by itself that the
    // service has ended, both for the next frame and for the unload that follows.
    recorder.reset();
    Frames(1);
    OpenScene("Garage"); // unloading tells the services
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace gf
