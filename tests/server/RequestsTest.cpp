// Requests as a careless or hostile client sends them, byte for byte.

#include "server/ServerTest.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace gf::test {
namespace {

// Goes round the game's own web client, which would only send well-formed requests.
class RequestsTest : public ServerTest {
protected:
    // A plain HTTP client for the test server. The read limit of 10 seconds turns a server that
    // stops answering into a failed test and not a hanging one.
    httplib::Client Raw() {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10);
        return client;
    }
};

TEST_F(RequestsTest, BadRequestsGetAClearEnvelopeAndChangeNothing) {
    std::string id = SignUpVeteran();
    std::string token = *storage->Data->auth->accessToken;
    // The stored profile as text, compared after each case to show that a rejected request left no
    // trace.
    auto before = WriteJson(StoredProfile(id));
    httplib::Headers auth = {{"Authorization", token}};
    std::string huge(200 * 1024, 'x');
    // The HTTP status and the code inside the envelope are checked apart, as they can differ: a
    // missing token gives status 401 with code 106.
    struct Case {
        std::string name, method, path, body;
        httplib::Headers headers;
        int status, code;
    };
    // Each purchase case goes wrong in one way, with a valid token, so the token can't be the
    // reason. "2%3B" decodes to "2;", a number with something after it, and the long carId doesn't
    // fit 32 bits.
    std::vector<Case> cases = {
        {"unknown path", "GET", "/no/such/thing", "", auth, 404, 404},
        {"no token", "GET", "/users", "", {}, 401, 106},
        {"forged token", "GET", "/users", "", {{"Authorization", "x' OR '1'='1"}}, 401, 106},
        {"missing field", "POST", "/users/cars/buy", "", auth, 400, 400},
        {"not a number", "POST", "/users/cars/buy", "carId=2%3B", auth, 400, 400},
        {"number out of range", "POST", "/users/cars/buy", "carId=99999999999999", auth, 400, 400},
        {"oversized body", "POST", "/users/cars/buy", "carId=2&x=" + huge, auth, 413, 413},
        {"registration without device", "POST", "/users/registration", "username=Vanguard", {}, 400, 400},
        {"unknown sign-in kind", "POST", "/users/authenticate", "type=magic&code=1", {}, 400, 400},
    };
    auto client = Raw();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = c.method == "GET" ? client.Get(c.path, c.headers)
                                        : client.Post(c.path, c.headers, c.body, "application/x-www-form-urlencoded");
        // Stops the test if no reply came at all, since the lines below read through the result.
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, c.status);
        WebRequestsResponse<ServerSuccess> envelope;
        std::string error;
        ASSERT_TRUE(ReadJson(result->body, envelope, error)) << result->body;
        EXPECT_FALSE(envelope.success);
        ASSERT_TRUE(envelope.error);
        EXPECT_EQ(envelope.error->code, c.code);
        EXPECT_FALSE(envelope.error->message.empty());
        // Checked inside the loop, so the trace names the case that changed the profile.
        EXPECT_EQ(WriteJson(StoredProfile(id)), before);
    }
    // Still serving.
    EXPECT_FALSE(Run(web->GetStatus()));
}

/// Sends raw bytes and reads whatever comes back until the server closes or a second passes.
std::string SendRaw(int port, const std::string& bytes) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return "";
    }
    // The limit holds for each wait for data, not for the whole reply.
    timeval wait{1, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    (void)send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Closes only the sending side: the server sees that no more will come, so it needn't wait for
    // a body that was promised and not sent, while its reply can still be read.
    shutdown(s, SHUT_WR);
    std::string reply;
    char buffer[4096];
    // A closed connection gives 0 and a timeout -1; both end the loop with what has arrived so
    // far.
    for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, size_t(n));
    close(s);
    return reply;
}

TEST_F(RequestsTest, MalformedTrafficNeverStopsTheServer) {
    // Leaves the client signed in, so the last check can ask for a profile as well as the status.
    SignUp();
    std::mt19937 bytes{7};
    // Broken in different places: no request line, a huge header, a promised length far beyond the
    // 10 bytes sent, a body that isn't JSON, and a path full of unfinished escapes.
    std::vector<std::string> attacks = {
        "GARBAGE\r\n\r\n",
        "GET /users HTTP/1.1\r\nHost: x\r\nAuthorization: " + std::string(100000, 'a') + "\r\n\r\n",
        "POST /users/registration HTTP/1.1\r\nHost: x\r\nContent-Length: 999999999999\r\n\r\nusername=a",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one request split over two lines
        "POST /users/cars/items HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        "9\r\n\r\n{{{{{{{{{",
        "GET /" + std::string(20000, '%') + " HTTP/1.1\r\nHost: x\r\n\r\n",
    };
    for (int i = 0; i < 20; ++i) {
        // 0 to 1999 bytes, from a fixed seed, so each run sends the same noise.
        std::string noise(size_t(bytes() % 2000), '\0');
        for (char& c : noise) c = char(bytes());
        attacks.push_back(noise);
    }
    // The replies are ignored; what counts is that the server still answers afterwards.
    for (auto& attack : attacks) SendRaw(port, attack);
    EXPECT_FALSE(Run(web->GetStatus()));
    EXPECT_FALSE(Run(web->GetUser()).error);
}

/// The publisher's reply: {"id", "segments"}.
struct PublisherReply {
    std::string id;
    std::vector<std::string> segments;
    // Names the members ReadJson fills from the reply.
    FIELDS(id, segments)
};

TEST_F(RequestsTest, ThePublisherIdIsStablePerIdentityToken) {
    auto client = Raw();
    auto ask = [&](const std::string& token) {
        httplib::Headers headers = {{"X-Earthkin-Bundle-Id", "com.gearfang.game"}, {"x-earthkin-env", "dev"}};
        // An empty token leaves the header out altogether, which the last check uses.
        if (!token.empty()) headers.emplace("X-Earthkin-Game-User-Id-Token", token);
        return client.Get("/ek-auth/v1/users/id", headers);
    };
    auto first = ask("token-a");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    PublisherReply a, again, b;
    std::string error;
    ASSERT_TRUE(ReadJson(first->body, a, error)) << first->body;
    ASSERT_TRUE(ReadJson(ask("token-a")->body, again, error));
    ASSERT_TRUE(ReadJson(ask("token-b")->body, b, error));
    EXPECT_FALSE(a.id.empty());
    // Asking twice with one token must give one id, and another token another id; either check
    // alone would pass for a constant or a random answer.
    EXPECT_EQ(a.id, again.id);
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(ask("")->status, 400);
}

TEST_F(RequestsTest, TokensAreStoredOnlyAsHashes) {
    SignUp();
    std::string access = *storage->Data->auth->accessToken;
    std::string refresh = *storage->Data->auth->refreshToken;
    // The tokens must be long, and neither may appear in the table as the client holds it.
    EXPECT_GE(access.size(), 40u);
    server->Storage().Transaction([&](SQLite::Database& db) {
        SQLite::Statement all(db, "SELECT hash FROM tokens");
        while (all.executeStep()) {
            std::string stored = all.getColumn(0).getString();
            EXPECT_NE(stored, access);
            EXPECT_NE(stored, refresh);
        }
    });
}

} // namespace
} // namespace gf::test
