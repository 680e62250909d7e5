/*
 * Sends HTTP requests from coroutine tasks to a local listener and checks both what the listener
 * received and what the caller got back. A task suspends at Send, and a later frame delivers the
 * reply and resumes it. The scheduler's requestsInFlight count rises on Send and falls when the
 * reply is delivered, so the tests run frames until it is zero.
 */
#include "engine/net/NetSystem.h"
#include "support/EngineTest.h"
#include "support/HttpListener.h"

#include <chrono>
#include <thread>

namespace gf {
namespace {

// Kept outside Caller so that the count outlives a destroyed caller. The tests share these two
// variables, so the fixture clears them first.
int resumedCount = 0;
std::vector<const void*> resumedOrder;

class Caller : public Behaviour {
public:
    std::optional<HttpResponse> reply;
    // The request is taken by value because the coroutine outlives the call that started it; a
    // reference to the caller's temporary would dangle after the first suspension. What follows
    // co_await runs only if the task is resumed.
    Task<> Fetch(HttpRequest request) {
        auto r = co_await NetSystem::Current()->Http().Send(std::move(request));
        ++resumedCount;
        resumedOrder.push_back(this);
        reply = std::move(r);
    }
};

struct Http : test::EngineTest {
    Http() {
        resumedCount = 0;
        resumedOrder.clear();
        world->AddSubsystem(net);
    }
    // Takes net out of the world before net itself is destroyed as a member.
    ~Http() override { world->RemoveSubsystem(net); }

    /// Runs frames until nothing is in flight; false if that takes longer than a few wall seconds.
    bool SettleRequests() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (world->Scheduler().requestsInFlight > 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        Frames(1);
        return true;
    }

    HttpResponse Exchange(HttpRequest request) {
        auto& caller = OpenScene().CreateRoot("Caller").Add<Caller>();
        // StartTask runs Fetch up to its co_await at once, so the request is already counted when
        // the next line checks.
        caller.StartTask(caller.Fetch(std::move(request)));
        EXPECT_EQ(world->Scheduler().requestsInFlight, 1);
        EXPECT_TRUE(SettleRequests());
        EXPECT_TRUE(caller.reply.has_value());
        // Falls back to an empty response, so a missing reply shows as a failed check and not as
        // an exception.
        return caller.reply.value_or(HttpResponse{});
    }

    NetSystem net;
    test::HttpListener server;
};

TEST(UrlEncoding, EncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(PercentEncode("a b&c=d/e?+#%"), "a%20b%26c%3Dd%2Fe%3F%2B%23%25");
    EXPECT_EQ(PercentEncode("\xC3\xA9\r\n"), "%C3%A9%0D%0A");
    EXPECT_EQ(WithQuery("http://h/p", {{"q", "a b"}, {"n", "1"}}), "http://h/p?q=a%20b&n=1");
    // An existing query is continued with &, and the new part goes in before the fragment, since
    // whatever follows the # is not part of the query.
    EXPECT_EQ(WithQuery("http://h/p?x=1#top", {{"y", "&"}}), "http://h/p?x=1&y=%26#top");
    EXPECT_EQ(WithQuery("http://h/p", {}), "http://h/p");
}

TEST_F(Http, EachMethodArrivesWithItsExactHeadersAndBody) {
    struct Case {
        HttpRequest request;
        std::string method, target, body, contentType;
    };
    std::vector<Case> cases = {
        {HttpRequest::Get(server.Url("/user"), {{"id", "7 & 8"}, {"name", "J\xC3\xBCrgen"}}), "GET",
         "/user?id=7%20%26%208&name=J%C3%BCrgen", "", ""},
        {HttpRequest::Form(server.Url("/login"), {{"mail", "a+b@c.d"}, {"pass", "p&ss=1"}}), "POST", "/login",
         "mail=a%2Bb%40c.d&pass=p%26ss%3D1", "application/x-www-form-urlencoded"},
        {HttpRequest::Json(server.Url("/race"), R"({"track":"Dunes","laps":3})"), "POST", "/race",
         R"({"track":"Dunes","laps":3})", "application/json"},
        {HttpRequest::Delete(server.Url("/car"), {{"slot", "2"}}), "DELETE", "/car?slot=2", "", ""},
    };
    server.Reply(201, {{"X-Reply", "yes"}}, "done");
    for (auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        // X-Segments has no value, yet it must still arrive, exactly once and empty.
        c.request.Header("Authorization", "Bearer abc.def").Header("X-Segments", "").Header("X-Version", "1.2");
        HttpResponse reply = Exchange(c.request);
        EXPECT_EQ(reply.error, "");
        EXPECT_EQ(reply.status, 201);
        EXPECT_EQ(reply.body, "done");
        EXPECT_EQ(reply.HeaderValue("x-reply"), "yes");

        auto got = server.Requests().back();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.target, c.target);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.Values("Authorization"), std::vector<std::string>{"Bearer abc.def"});
        EXPECT_EQ(got.Values("X-Segments"), std::vector<std::string>{""});
        EXPECT_EQ(got.Values("X-Version"), std::vector<std::string>{"1.2"});
        // No Expect header may be added: with one, a client may hold back the body until the
        // server tells it to go on.
        EXPECT_EQ(got.Values("Expect"), std::vector<std::string>{});
        if (c.contentType.empty())
            EXPECT_EQ(got.Values("Content-Type"), std::vector<std::string>{});
        else
            EXPECT_EQ(got.Values("Content-Type"), std::vector<std::string>{c.contentType});
    }
    // One request for each case, so nothing was sent twice.
    EXPECT_EQ(server.Requests().size(), cases.size());
}

TEST_F(Http, ErrorStatusStillCarriesTheReply) {
    server.Reply(500, {}, R"({"code":106})");
    HttpResponse reply = Exchange(HttpRequest::Get(server.Url("/settings")));
    // An empty error means that a reply came in, whatever its status. Ok() looks at the status
    // too, so a 500 is not Ok.
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, R"({"code":106})");
    EXPECT_FALSE(reply.Ok());
}

TEST_F(Http, TransportFailuresArriveAsErrors) {
    server.Hang();
    HttpResponse late = Exchange(HttpRequest::Get(server.Url("/slow")).Timeout(0.2f));
    EXPECT_NE(late.error, "");
    EXPECT_EQ(late.status, 0);
    EXPECT_FALSE(late.Ok());
    // The request did reach the server, once, so the timeout was not followed by a second try.
    EXPECT_EQ(server.Requests().size(), 1u);

    HttpResponse refused = Exchange(HttpRequest::Get("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/"));
    EXPECT_NE(refused.error, "");
    EXPECT_EQ(refused.status, 0);
}

TEST_F(Http, RefusesLineBreaksInHeadersAndOtherSchemes) {
    for (const auto& request :
         {HttpRequest::Get(server.Url("/")).Header("X-Name", "a\r\nX-Injected: 1"),
          HttpRequest::Get(server.Url("/")).Header("X-Name", "a\nb"),
          HttpRequest::Get(server.Url("/")).Header("Bad Name", "1"), HttpRequest::Get("file:///etc/hostname")}) {
        // These requests are turned down before they count as in flight: one frame later the reply
        // is ready with an error, and the listener has seen nothing. A line break inside a value
        // would otherwise begin a header of its own.
        auto reply = net.Http().Send(request);
        Frames(1);
        ASSERT_TRUE(reply.Ready());
        EXPECT_NE(reply.Value().error, "");
        EXPECT_EQ(world->Scheduler().requestsInFlight, 0);
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Http, ATaskDestroyedWhileWaitingIsNotResumed) {
    Scene& s = OpenScene();
    Node& doomed = s.CreateRoot("Doomed");
    auto& gone = doomed.Add<Caller>();
    auto& kept = s.CreateRoot("Kept").Add<Caller>();
    gone.StartTask(gone.Fetch(HttpRequest::Get(server.Url("/a"))));
    kept.StartTask(kept.Fetch(HttpRequest::Get(server.Url("/b"))));
    EXPECT_EQ(world->Scheduler().requestsInFlight, 2);
    // Destroying the node ends its task but not its transfer: the server still sees both requests
    // and the in-flight count still returns to zero. From here on gone must not be touched, so the
    // global count is checked in its place.
    Behaviour::Destroy(doomed);
    Frames(1);
    ASSERT_TRUE(SettleRequests());
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(resumedCount, 1);
    ASSERT_TRUE(kept.reply.has_value());
    EXPECT_EQ(kept.reply->status, 200);
}

TEST_F(Http, SettledRepliesWaitForTheNextFrameAndResolveInTheOrderSent) {
    // The first reply comes last, as a timeout; the second at once. Neither may run any of the game before the
    // next frame, and then they go in as sent, so the game's state does not hang on the machine's timing.
    test::HttpListener silent;
    silent.Hang();
    Scene& s = OpenScene();
    auto& first = s.CreateRoot("First").Add<Caller>();
    auto& second = s.CreateRoot("Second").Add<Caller>();
    first.StartTask(first.Fetch(HttpRequest::Get(silent.Url("/late")).Timeout(0.3f)));
    second.StartTask(second.Fetch(HttpRequest::Get(server.Url("/soon"))));
    // 0.05 s is too short for the first request's 0.3 s timeout, so Settle gives up and returns
    // false; within 10 s both finish. Settling delivers nothing by itself, so the count stays at 2
    // until a frame runs.
    EXPECT_FALSE(net.Http().Settle(0.05));
    ASSERT_TRUE(net.Http().Settle(10));
    EXPECT_EQ(world->Scheduler().requestsInFlight, 2);
    EXPECT_EQ(resumedCount, 0);
    Frames(1);
    EXPECT_EQ(world->Scheduler().requestsInFlight, 0);
    EXPECT_EQ(resumedOrder, (std::vector<const void*>{&first, &second}));
    ASSERT_TRUE(first.reply && second.reply);
    EXPECT_NE(first.reply->error, "");
    EXPECT_EQ(second.reply->status, 200);
}

} // namespace
} // namespace gf
