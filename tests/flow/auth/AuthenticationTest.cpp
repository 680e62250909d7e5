// The provider each platform signs in with, what a provider sign-in leaves in the save, and the analytics
// account's answers as the start-up's identity step hears them.

#include "flow/auth/Authentication.h"
#include "../../engine/platform/TempFolder.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "flow/auth/AuthenticationFirebase.h"
#include "flow/auth/AuthenticationProviders.h"
#include "support/EngineTest.h"
#include "support/GameClient.h"
#include "support/HttpListener.h"

#include <chrono>
#include <map>
#include <thread>

namespace gf::test {
namespace {

class Caller : public Behaviour {};

/// A platform sign-in that answers at once with one player and a new code each time.
class FakeSignIn final : public PlatformSignIn {
public:
    bool Available() const override { return true; }
    bool SignedIn() const override { return signedIn; }
    // Raising signedIn lets the code under test tell a first sign-in from a later one, where
    // RefreshCode is the call that fits. Both come back already resolved, so no later step has to
    // complete them.
    Pending<SignInResult> SignIn() override {
        signedIn = true;
        return Answer();
    }
    Pending<SignInResult> RefreshCode() override { return Answer(); }

    bool signedIn = false;
    int codes = 0;

private:
    // Counts the answers of SignIn and RefreshCode together and raises the counter before using
    // it: the first code is code-1, the next code-2, whichever call asked. A code that turned up
    // twice in the requests would therefore be a reused one.
    Pending<SignInResult> Answer() {
        Pending<SignInResult> result;
        result.Resolve({"", "code-" + std::to_string(++codes), "player-7"});
        return result;
    }
};

class FakeAnalyticsAccount final : public AnalyticsAccount {
public:
    Pending<AnalyticsSignIn> SignInAnonymously() override { return Now(signIn); }
    Pending<AnalyticsIdToken> IdToken(bool force) override {
        forced = force;
        return Now(token);
    }
    Pending<bool> FetchAndActivate() override { return Now(false); }
    // Looks before indexing, because operator[] on the map would add an empty entry for a missing
    // key.
    std::string RemoteString(const std::string& key) override { return remote.contains(key) ? remote[key] : ""; }

    AnalyticsSignIn signIn{AnalyticsOutcome::Succeeded, "", true, "analytics-1"};
    AnalyticsIdToken token{AnalyticsOutcome::Succeeded, "", "id-token"};
    std::map<std::string, std::string> remote;
    bool forced = false;

private:
    // Takes its value by copy from the fake's fields and moves that copy into the result, so the
    // fields keep their answer for the next call and a test can change one between two calls.
    template <class T>
    static Pending<T> Now(T value) {
        Pending<T> result;
        result.Resolve(std::move(value));
        return result;
    }
};

const std::string kTokens =
    R"({"success":true,"data":{"accessToken":"token-2","refreshToken":"refresh-2","expiresAt":"2027-01-01T00:00:00Z"}})";

class AuthenticationTest : public EngineTest {
protected:
    // The net system joins the world before the client is built on it, and the closing frame lets
    // the added behaviours start before a test touches them. Platform reads folder.path here,
    // which is why folder is declared ahead of it.
    AuthenticationTest() : platform({.dataFolder = folder.path}) {
        world->AddSubsystem(net);
        boot = &OpenScene("Boot");
        auto client = AddGameClient(*boot, server);
        storage = client.storage;
        caller = &boot->CreateRoot("Caller").Add<Caller>();
        Frames(1);
    }
    // net is a member and dies before the EngineTest base does, so it has to leave the world while
    // it still exists.
    ~AuthenticationTest() override { world->RemoveSubsystem(net); }

    /// A started Authentication object on `kind`.
    Authentication& Start(PlatformKind kind) {
        platform.SetKind(kind);
        auto& auth = boot->CreateRoot("Authentication").Add<Authentication>();
        Frames(1);
        return auth;
    }

    template <class T>
    T Run(Task<T> task) {
        return RunOn(*caller, std::move(task));
    }
    void Run(Task<> task) {
        // Wraps the task in one that returns a value, so the overload above can run it. The task
        // goes in as a parameter because a coroutine keeps its parameters in its own frame; a
        // capture would stay in the lambda object.
        Run([](Task<> t) -> Task<bool> {
            co_await t;
            co_return true;
        }(std::move(task)));
    }

    std::vector<std::string> Bodies() {
        std::vector<std::string> out;
        for (auto& r : server.Requests()) out.push_back(r.target + " " + r.body);
        return out;
    }

    TempFolder folder;
    Platform platform;
    NetSystem net;
    HttpListener server;
    Scene* boot = nullptr;
    Storage* storage = nullptr;
    Caller* caller = nullptr;
};

TEST_F(AuthenticationTest, EachPlatformHasItsProviderAndTheDesktopNone) {
    struct Case {
        PlatformKind kind;
        std::string name;
    };
    for (auto [kind, name] :
         {Case{PlatformKind::Desktop, ""}, Case{PlatformKind::Android, "google"}, Case{PlatformKind::IOS, "apple"}}) {
        SCOPED_TRACE(name);
        auto& auth = Start(kind);
        ASSERT_EQ(Authentication::Instance.Get(), &auth);
        EXPECT_EQ(auth.Provider ? auth.Provider->Provider : "", name);
        if (kind == PlatformKind::Desktop) {
            Run(auth.StartAuthenticateProvider()); // ends at once without a provider
            EXPECT_FALSE(auth.IsProviderActived());
        }
        Behaviour::Destroy(auth.node());
        Frames(1);
    }
}

TEST_F(AuthenticationTest, TheGoogleCodeIsSentOnceAndARefusedRegistrationFallsBackToATemporaryAccount) {
    auto signIn = std::make_unique<FakeSignIn>();
    // Taken before the move: handing over the unique_ptr leaves the object at the same address, so
    // the reference stays good while platform owns it.
    FakeSignIn& fake = *signIn;
    platform.SetSignIn(std::move(signIn));
    auto& auth = Start(PlatformKind::Android);
    Run(auth.StartAuthenticateProvider());
    ASSERT_TRUE(auth.IsProviderActived());
    EXPECT_EQ(auth.Provider->UserId, "player-7");

    server.Reply(200, {}, kTokens);
    // The task's result is an error that is empty on success, hence EXPECT_FALSE for a good
    // sign-in.
    EXPECT_FALSE(Run(auth.Provider->AuthenticateProvider()));
    EXPECT_EQ(Bodies(), std::vector<std::string>{"/users/authenticate type=google&code=code-1"});
    EXPECT_EQ(storage->Data->auth->accessToken, "token-2");
    EXPECT_EQ(storage->Data->provider, "google");
    EXPECT_EQ(storage->Data->providerId, "player-7");
    EXPECT_FALSE(storage->Data->providerCode) << "the used code is not kept";

    // No new set-up, no code: the server is not asked, and the refusal is reported.
    auto again = Run(auth.Provider->AuthenticateProvider());
    EXPECT_TRUE(again);
    EXPECT_EQ(server.Requests().size(), 1u);

    // Registering through the provider falls back to a new temporary account when the server refuses.
    Run(auth.StartAuthenticateProvider());
    EXPECT_EQ(fake.codes, 2) << "a signed-in player's set-up asks for a fresh code";
    // One-off replies are used up in order before the standing one. The code-2 sign-in gets the
    // 404, the registration gets u-9, and the temporary sign-in falls through to kTokens.
    server.ReplyOnce(404, {}, R"({"success":false,"error":{"code":201,"message":"not linked"}})");
    server.ReplyOnce(200, {}, R"({"success":true,"data":{"id":"u-9"}})");
    EXPECT_FALSE(Run(auth.Provider->RegistrateProvider()));
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"/users/authenticate type=google&code=code-1",
                                                  "/users/authenticate type=google&code=code-2",
                                                  "/users/registration username=Vanguard",
                                                  "/users/authenticate type=temporary&userId=u-9"}));
    EXPECT_EQ(storage->Data->userId, "u-9");
    EXPECT_FALSE(storage->Data->provider) << "a temporary account names no provider";
}

TEST_F(AuthenticationTest, ATemporarySignInWithoutAStoredIdIsCode200AndAsksNoServer) {
    storage->Data->userId.reset();
    // The 200 expected here is the error's own code, not an HTTP status; it is made locally, since
    // no request goes out.
    auto error = Run(AuthenticationProvider::AuthenticateTemporary());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 200);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AuthenticationTest, TheDevelopmentProviderNeedsBothIdAndName) {
    auto& editor = boot->CreateRoot("Authentication").Add<AuthenticationProviderEditor>();
    editor.StartName();
    // Each row is id, name and the expected code. A half-filled pair still completes the set-up,
    // but with an empty code and no authentication; 7 and Nia give Nia-7.
    for (auto [id, username, code] :
         {std::tuple{"", "Nia", ""}, std::tuple{"7", "", ""}, std::tuple{"7", "Nia", "Nia-7"}}) {
        SCOPED_TRACE(std::string(id) + "/" + username);
        editor.id = id;
        editor.username = username;
        editor.Setup();
        EXPECT_TRUE(editor.Completed);
        EXPECT_EQ(editor.IsProviderAuthenticated(), !std::string(code).empty());
        EXPECT_EQ(editor.Code, code);
    }
}

TEST_F(AuthenticationTest, TheAnalyticsAccountAnswersEmptyOnEveryFailure) {
    auto account = std::make_unique<FakeAnalyticsAccount>();
    FakeAnalyticsAccount& fake = *account;
    platform.SetAnalyticsAccount(std::move(account));

    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(Run(AuthenticationFirebase::SignInAnonymously()), (Pair{"id-token", "analytics-1"}));
    EXPECT_TRUE(fake.forced) << "the ID token is refreshed";
    // The sign-in still succeeds with analytics-1 here, yet the id is dropped along with the
    // token: the pair comes back whole or empty.
    fake.token.outcome = AnalyticsOutcome::Cancelled;
    EXPECT_EQ(Run(AuthenticationFirebase::SignInAnonymously()), Pair{});
    fake.signIn = {AnalyticsOutcome::Succeeded, "", false, ""};
    EXPECT_EQ(Run(AuthenticationFirebase::SignInAnonymously()), Pair{});
    fake.signIn = {AnalyticsOutcome::Failed, "offline", true, "analytics-1"};
    EXPECT_EQ(Run(AuthenticationFirebase::SignInAnonymously()), Pair{});

    // The fetch failed, yet the values in effect are read, in slot order.
    EXPECT_TRUE(Run(AuthenticationFirebase::StartRemoteConfig()).empty());
    // Slots without a value leave no gap, and slot 6 is not read although it is set, so only b and
    // e come back.
    fake.remote = {{"experiment_slot_5", "e"}, {"experiment_slot_2", "b"}, {"experiment_slot_6", "f"}};
    EXPECT_EQ(Run(AuthenticationFirebase::StartRemoteConfig()), (std::vector<std::string>{"b", "e"}));
}

} // namespace
} // namespace gf::test
