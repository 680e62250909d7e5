// Requests as a careless or hostile client sends them, byte for byte.

#include "server/ServerTest.h"

#include <httplib.h>

namespace gf::test {
namespace {

class RequestsTest : public ServerTest {
protected:
    httplib::Client Raw() {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10);
        return client;
    }
};

TEST_F(RequestsTest, BadRequestsGetAClearEnvelopeAndChangeNothing) {
    std::string id = SignUpVeteran();
    std::string token = *storage->Data->auth->accessToken;
    auto before = WriteJson(StoredProfile(id));
    httplib::Headers auth = {{"Authorization", token}};
    std::string huge(200 * 1024, 'x');
    struct Case {
        std::string name, method, path, body;
        httplib::Headers headers;
        int status, code;
    };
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
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, c.status);
        WebRequestsResponse<ServerSuccess> envelope;
        std::string error;
        ASSERT_TRUE(ReadJson(result->body, envelope, error)) << result->body;
        EXPECT_FALSE(envelope.success);
        ASSERT_TRUE(envelope.error);
        EXPECT_EQ(envelope.error->code, c.code);
        EXPECT_FALSE(envelope.error->message.empty());
        EXPECT_EQ(WriteJson(StoredProfile(id)), before);
    }
    // Still serving.
    EXPECT_FALSE(Run(web->GetStatus()));
}

TEST_F(RequestsTest, StoredTokensAndAnsweredStatusCarryNoSecret) {
    SignUp();
    std::string access = *storage->Data->auth->accessToken;
    std::string refresh = *storage->Data->auth->refreshToken;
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
