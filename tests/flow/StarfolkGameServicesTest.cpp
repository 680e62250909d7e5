// The publisher's user-id request as it goes on the wire, and how its failures come back.

#include "flow/auth/StarfolkGameServices.h"
#include "core/net/WebRequests.h"
#include "engine/net/NetSystem.h"
#include "support/EngineTest.h"
#include "support/HttpListener.h"

#include <chrono>
#include <thread>

namespace gf::test {
namespace {

// An empty behaviour that gives the test a node component to start tasks on.
class Caller : public Behaviour {};

class StarfolkGameServicesTest : public EngineTest {
protected:
    StarfolkGameServicesTest() {
        world->AddSubsystem(net);
        Scene& boot = OpenScene("Boot");
        web = &boot.CreateRoot("WebRequests").Add<WebRequests>();
        caller = &boot.CreateRoot("Caller").Add<Caller>();
        // Both addresses lead to the same listener, so the environments can be told apart only by
        // what the request carries.
        StarfolkGameServices::productionUrl = listener.Url("/");
        StarfolkGameServices::developmentUrl = listener.Url("/");
        Frames(1);
    }
    ~StarfolkGameServicesTest() override {
        // These addresses are static and outlive the fixture, so they must not keep pointing at a
        // listener that is gone.
        StarfolkGameServices::productionUrl.clear();
        StarfolkGameServices::developmentUrl.clear();
        // The world belongs to the base class and outlives this class's members, so net has to
        // leave it before being destroyed.
        world->RemoveSubsystem(net);
    }

    using Result = std::pair<std::optional<StarfolkGameServicesError>, StarfolkGameServicesUserIdDto>;
    // Runs one request to its end by stepping frames until the task has stored its result, for at
    // most 15 seconds. A timeout records a test failure and returns an empty result, which has no
    // error set.
    Result Ask(const std::string& token) {
        std::optional<Result> out;
        // The task and the pointer are passed as parameters because the coroutine keeps its own
        // copies of those; captures would die with the temporary lambda while the task is still
        // suspended.
        caller->StartTask([](Task<Result> task, std::optional<Result>* into) -> Task<> {
            *into = co_await task;
        }(StarfolkGameServices::UserId(token), &out));
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!out && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_TRUE(out);
        return out.value_or(Result{});
    }

    HttpListener listener;
    NetSystem net;
    WebRequests* web = nullptr;
    Caller* caller = nullptr;
};

TEST_F(StarfolkGameServicesTest, SendsTheTokenBundleAndEnvironmentOfTheBuild) {
    listener.Reply(200, {{"Content-Type", "application/json"}}, R"({"id":"p-1","segments":["whales","racers"]})");
    for (auto [env, word] : {std::pair{WebRequestsEnvironment::Production, "prod"},
                             std::pair{WebRequestsEnvironment::Development, "dev"}}) {
        web->env = env;
        auto [error, record] = Ask("token-9");
        ASSERT_FALSE(error);
        EXPECT_EQ(record.id, "p-1");
        EXPECT_EQ(record.segments, (std::vector<std::string>{"whales", "racers"}));
        auto sent = listener.Requests().back();
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.target, "/ek-auth/v1/users/id");
        // Comparing the whole list also fails if the header is sent twice.
        EXPECT_EQ(sent.Values("X-Earthkin-Game-User-Id-Token"), std::vector<std::string>{"token-9"});
        EXPECT_EQ(sent.Values("X-Earthkin-Bundle-Id"), std::vector<std::string>{StarfolkGameServices::bundleId});
        EXPECT_EQ(sent.Values("x-earthkin-env"), std::vector<std::string>{word});
    }
}

TEST_F(StarfolkGameServicesTest, AnUnsuccessfulStatusIsAnErrorWithoutTextAndALostConnectionCarriesItsText) {
    web->env = WebRequestsEnvironment::Production;
    listener.Reply(404, {}, "not here");
    auto [error, record] = Ask("token-9");
    ASSERT_TRUE(error);
    // The reply's body, "not here", must not leak into the message, so callers have to test
    // whether an error is present and not whether it has text.
    EXPECT_EQ(error->message, "");
    EXPECT_EQ(record.id, "");

    // A network failure carries the transport's own text.
    StarfolkGameServices::productionUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    // Nothing listens on this port, so the request fails before there is any status.
    auto [lost, none] = Ask("token-9");
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->message.empty());
}

} // namespace
} // namespace gf::test
