/*
 * Pins down how coroutine tasks start, wait, resume and end with the behaviour that owns them.
 * Tasks append marks to the shared trace list, which the fixture empties before each test, and the
 * tests advance frames one batch at a time and compare the marks. A task runs at once up to its
 * first wait; after that it moves on as frames pass or a Pending reply is resolved. Several tests
 * take the owner away in the middle of a wait, to show that nothing resumes on an object that has
 * gone.
 */
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

std::vector<std::string> trace;

Task<int> Inner(int value) {
    trace.push_back("inner-begin");
    co_await NextFrame();
    trace.push_back("inner-end");
    co_return value * 2;
}

class Runner : public Behaviour {
public:
    int result = 0;
    Task<> Outer() {
        trace.push_back("outer-begin");
        result = co_await Inner(21);
        trace.push_back("outer-end");
    }
    // Has no end of its own, so each mark stands for one frame in which the task was still alive.
    Task<> Forever() {
        for (;;) {
            co_await NextFrame();
            trace.push_back("tick");
        }
    }
    // The reply is taken by value, yet resolving the test's own copy wakes this task: copies share
    // one state.
    Task<> Wait(Pending<int> reply) {
        result = co_await reply;
        trace.push_back("reply");
    }
    Task<> Fail() {
        // Waits first, so that the error comes up while a frame runs and not inside StartTask.
        co_await NextFrame();
        Ref<Node> none;
        none->SetActive(false);
        trace.push_back("unreachable");
    }
};

struct Tasks : test::EngineTest {
    Tasks() { trace.clear(); }
};

TEST_F(Tasks, StartingAndNestingRunAtOnceToTheFirstWait) {
    auto& r = OpenScene().CreateRoot("A").Add<Runner>();
    r.StartTask(r.Outer());
    EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // Inner resumes, hands 21 * 2 = 42 to Outer, and both finish within this one frame.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    EXPECT_EQ(r.result, 42);
    EXPECT_EQ(r.RunningTaskCount(), 0);
}

TEST_F(Tasks, EndWithTheirOwnerOnDeactivationAndDestruction) {
    Scene& s = OpenScene();
    Node& n = s.CreateRoot("A");
    auto& r = n.Add<Runner>();
    r.StartTask(r.Forever());
    Frames(2);
    EXPECT_EQ(trace.size(), 2u);
    n.SetActive(false);
    Frames(3);
    EXPECT_EQ(trace.size(), 2u);
    // Activation does not bring the old task back. Only the new one ticks, once, in the frame of
    // the destroy call, which makes 2 + 1 = 3; a revived task would have made it 4.
    n.SetActive(true);
    r.StartTask(r.Forever());
    Behaviour::Destroy(n);
    Frames(3);
    EXPECT_EQ(trace.size(), 3u); // the frame of the destroy call still ticks
}

TEST_F(Tasks, EndWithTheirOwnerInTheMiddleOfARequest) {
    Scene& s = OpenScene();
    Node& n = s.CreateRoot("A");
    auto& r = n.Add<Runner>();
    Pending<int> reply;
    r.StartTask(r.Wait(reply));
    Behaviour::Destroy(n);
    // The destroy takes effect at the end of this frame, so the owner must be gone before the
    // reply is resolved.
    Frames(1);
    reply.Resolve(7); // the reply arrives after its waiter has gone
    Frames(2);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Tasks, AReplyResumesTheWaiterInTheNextTaskPhase) {
    auto& r = OpenScene().CreateRoot("A").Add<Runner>();
    Pending<int> reply;
    r.StartTask(r.Wait(reply));
    Frames(3);
    EXPECT_TRUE(trace.empty());
    reply.Resolve(7);
    Frames(1);
    EXPECT_EQ(r.result, 7);
    EXPECT_EQ(trace, (std::vector<std::string>{"reply"}));
}

TEST_F(Tasks, StopByHandleAndErrorsEndOnlyTheirTask) {
    auto& r = OpenScene().CreateRoot("A").Add<Runner>();
    auto forever = r.StartTask(r.Forever());
    r.StartTask(r.Fail());
    test::ExpectErrors(1);
    // Fail throws in the first of these frames, and Forever, on the same behaviour, has to come
    // through both.
    Frames(2);
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::LastError().find("Test:A:Runner"), std::string::npos) << Log::LastError();
    EXPECT_TRUE(forever.Running());
    r.StopTask(forever);
    EXPECT_FALSE(forever.Running());
    auto ticks = trace.size();
    Frames(2);
    EXPECT_EQ(trace.size(), ticks);
}

TEST_F(Tasks, ATaskOnAPersistentObjectOutlivesItsWaiter) {
    Scene& s = OpenScene();
    Node& keeper = s.CreateRoot("Keeper");
    world->DontDestroyOnLoad(keeper);
    auto& persistent = keeper.Add<Runner>();
    auto& waiter = s.CreateRoot("Waiter").Add<Runner>();
    struct Local {
        static Task<> AwaitOther(TaskHandle h) {
            co_await h;
            trace.push_back("waiter-resumed");
        }
    };
    auto handle = persistent.StartTask(persistent.Outer());
    waiter.StartTask(Local::AwaitOther(handle));
    // The waiter goes while Outer is still waiting in Inner, so the handle finishes later with
    // nobody left to resume.
    Behaviour::Destroy(waiter.node());
    world->FlushDestroy();
    Frames(2);
    EXPECT_EQ(persistent.result, 42);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "waiter-resumed"), 0);
}

TEST_F(Tasks, SecondsFollowScaledTimeAndRealtimeDoesNot) {
    auto& r = OpenScene().CreateRoot("A").Add<Runner>();
    struct Local {
        static Task<> Scaled() {
            co_await Seconds(1);
            trace.push_back("scaled");
        }
        static Task<> Real() {
            co_await SecondsRealtime(1);
            trace.push_back("real");
        }
    };
    Time::SetTimeScale(0.5f);
    r.StartTask(Local::Scaled());
    r.StartTask(Local::Real());
    // 70 frames are about 1.17 s of real time but 0.58 s at half speed, so just the real wait is
    // over. The next 60 bring scaled time to about 1.08 s.
    Frames(70, 1.0 / 60.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"real"}));
    Frames(60, 1.0 / 60.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"real", "scaled"}));
    // The scale is static state, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

// Each wait begun from an update, and the frames it takes to go on.
class WaitsFromUpdate : public Behaviour {
public:
    std::vector<std::pair<std::string, int64_t>> waited;
    Task<> Measure(std::string name, Task<> wait) {
        // Read as soon as StartTask runs the task, so the count starts from the frame of the
        // Update that began the wait.
        int64_t from = Time::FrameCount();
        co_await std::move(wait);
        waited.push_back({name, Time::FrameCount() - from});
    }
    void Update() override {
        // Starts the three waits once, in a single frame; the frames after it are there for them
        // to end in.
        if (Time::FrameCount() != 1) return;
        // The lambda dies with this statement while its coroutine lives on, so it must capture
        // nothing.
        StartTask(Measure("frame", []() -> Task<> { co_await NextFrame(); }()));
        StartTask(Measure("seconds 0", []() -> Task<> { co_await Seconds(0); }()));
        StartTask(Measure("end of frame", []() -> Task<> { co_await EndOfFrame(); }()));
    }
};

TEST_F(Tasks, AWaitBegunInAnUpdateEndsInTheNextFrameNotLaterInTheSameOne) {
    auto& w = OpenScene().CreateRoot("A").Add<WaitsFromUpdate>();
    Frames(3);
    using Waited = std::vector<std::pair<std::string, int64_t>>;
    // Listed in the order they end: the end of frame still falls in the starting frame, and even a
    // wait of zero seconds goes over to the next.
    EXPECT_EQ(w.waited, (Waited{{"end of frame", 0}, {"frame", 1}, {"seconds 0", 1}}));
}

TEST_F(Tasks, AResultStartedOnAPersistentObjectReachesALiveWaiterOnly) {
    for (bool waiterStays : {true, false}) {
        SCOPED_TRACE(waiterStays ? "the waiter stays" : "the waiter goes");
        trace.clear();
        Scene& s = OpenScene();
        Node& keeper = s.CreateRoot("Service");
        world->DontDestroyOnLoad(keeper);
        auto& service = keeper.Add<Runner>();
        auto& waiter = s.CreateRoot("Screen").Add<Runner>();
        Pending<int> reply;
        struct Local {
            static Task<int> Request(Runner* self, Pending<int> reply) {
                int value = co_await reply;
                self->result = value; // the service's own book-keeping always happens
                co_return value * 2;
            }
            static Task<> Ask(Runner* self, Pending<int> answer) {
                self->result = co_await answer;
                trace.push_back("answered");
            }
        };
        // The service owns the request and the waiter owns only the wait for its answer, so losing
        // the screen does not cut the request short.
        waiter.StartTask(Local::Ask(&waiter, service.StartTaskWithResult(Local::Request(&service, reply))));
        // From here the waiter reference dangles in the second round, which is why its result is
        // read only when it stays.
        if (!waiterStays) world->LoadSceneNow("Elsewhere");
        Frames(1);
        reply.Resolve(21);
        // One frame carries the reply through both tasks: 21 reaches the service, and its double,
        // 42, the waiter.
        Frames(1);
        EXPECT_EQ(service.result, 21);
        if (waiterStays) EXPECT_EQ(waiter.result, 42);
        EXPECT_EQ(trace, waiterStays ? std::vector<std::string>{"answered"} : std::vector<std::string>{});
        // Both rounds share one world, and the persistent node outlasts scene loads, so each round
        // removes its own.
        Behaviour::Destroy(keeper);
        world->FlushDestroy();
    }
}

TEST_F(Tasks, DisablingTheBehaviourAloneLeavesItsTasksRunning) {
    auto& r = OpenScene().CreateRoot("A").Add<Runner>();
    r.StartTask(r.Forever());
    // Unlike deactivating the node, this ends no task; a task that should stop with the behaviour
    // has to be stopped by its handle.
    r.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(r.RunningTaskCount(), 1);
}

} // namespace
} // namespace gf
