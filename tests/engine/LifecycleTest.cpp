/*
 * Pins down when a behaviour's callbacks run, how destruction and scene loads take objects away,
 * and what an error or a zero physics step does. Recorder writes its callbacks into the shared
 * calls list, and the tests compare that list with an exact order. The list outlives a single
 * test, so the fixture empties it first, and some tests clear it again once the callbacks of their
 * set-up are out of the way.
 */
#include "engine/base/Log.h"
#include "engine/scene/ClassOrder.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};
// Ordered at 100, so on one node its callbacks come after Recorder's even when it was added first.
class Late : public Recorder {};
GF_CLASS_ORDER(Late, 100);

class Thrower : public Behaviour {
public:
    // Never assigned, so that going through it raises the null error the test looks for.
    Ref<Node> missing;
    int updates = 0;
    void Update() override {
        // Counted before the throw, so a call that fails still shows.
        ++updates;
        missing->SetActive(false);
    }
};

struct Lifecycle : test::EngineTest {
    Lifecycle() { calls.clear(); }
};

TEST_F(Lifecycle, CallbacksRunInOrderAndStartPrecedesTheFirstStepAndUpdate) {
    Scene& s = OpenScene();
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Node& n = s.CreateRoot("A");
    auto& late = n.Add<Late>();
    late.label = "late";
    auto& early = n.Add<Recorder>();
    early.label = "early";
    // Awake and OnEnable run inside Add; the labels are set afterwards, so those two read the default.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable"}));
    calls.clear();
    // The float step is about 0.0166666675, a hair over the double 1/60, so the frame gets a
    // microsecond more to hold one whole step.
    Frames(1, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.Start", "late.Start", "early.FixedUpdate", "late.FixedUpdate",
                                               "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, CreationWaitsForTheFirstActivation) {
    Scene& s = OpenScene();
    Node& n = s.CreateRoot("A");
    n.SetActive(false);
    n.Add<Recorder>();
    EXPECT_TRUE(calls.empty());
    n.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrameAndRefsThenReadNull) {
    Scene& s = OpenScene();
    Node& n = s.CreateRoot("A");
    Node& child = n.CreateChild("B");
    auto& r = child.Add<Recorder>();
    Ref<Recorder> ref(r);
    Ref<Node> nodeRef(child);
    Frames(1);
    calls.clear();
    Behaviour::Destroy(n);
    EXPECT_TRUE(ref); // still there until the frame ends
    EXPECT_TRUE(calls.empty());
    // Applies the pending destroy without running a frame, so the list holds the two closing
    // callbacks and no Update.
    world->FlushDestroy();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_THROW(ref->Update(), NullReferenceError);
    EXPECT_EQ(s.Find("A"), nullptr);
}

TEST_F(Lifecycle, AnErrorEndsOneCallbackAndIsLoggedWithThePath) {
    Scene& s = OpenScene();
    auto& t = s.CreateRoot("Broken").CreateChild("Part").Add<Thrower>();
    // One error a frame over two frames: the throw ends that call of Update, and the next frame
    // calls it again.
    test::ExpectErrors(2);
    Frames(2);
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(Log::ErrorCount(), 2);
    EXPECT_NE(Log::LastError().find("Test:Broken/Part:Thrower"), std::string::npos) << Log::LastError();
    EXPECT_NE(Log::LastError().find("null"), std::string::npos);
}

TEST_F(Lifecycle, PersistentNodesSurviveASceneLoad) {
    Scene& s = OpenScene("One");
    Node& keep = s.CreateRoot("Keep");
    Ref<Node> keepRef(keep), dropRef(s.CreateRoot("Drop"));
    world->DontDestroyOnLoad(keep);
    // A persistent node leaves its scene for one whose index is -1.
    EXPECT_EQ(keep.GetScene()->Index(), -1);
    auto load = world->LoadScene("Two");
    Frames(1);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(world->ActiveScene()->Name(), "Two");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
}

TEST_F(Lifecycle, PhysicsStepZeroRunsNoSteps) {
    Scene& s = OpenScene();
    s.CreateRoot("A").Add<Recorder>();
    Time::SetFixedDeltaTime(0);
    calls.clear();
    Frames(10, 0.1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(world->StepsLastFrame(), 0);
    Time::SetFixedDeltaTime(0.02f);
    // 0.1 s holds five steps of 0.02 s. The ten frames before must leave no backlog: their whole
    // second would add 50 more.
    Frames(1, 0.1);
    EXPECT_EQ(world->StepsLastFrame(), 5);
}

} // namespace
} // namespace gf
