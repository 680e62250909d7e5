// Signing in against the real server: temporary accounts, e-mail and password, the providers, and the
// analytics identity from the publisher's user-id path that the local server answers.

#include "ServerTest.h"
#include "flow/auth/Authentication.h"
#include "flow/auth/AuthenticationFirebase.h"
#include "flow/auth/AuthenticationProviders.h"
#include "flow/auth/StarfolkGameServices.h"

#include <map>

namespace gf::test {
namespace {

/// A platform sign-in that answers what the test set.
class ScriptedSignIn final : public PlatformSignIn {
public:
    bool signedIn = false;
    SignInResult answer;
    // Counts each SignIn call, including those made through RefreshCode, so a test can tell
    // whether the platform was asked again.
    int signIns = 0;
    bool Available() const override { return true; }
    bool SignedIn() const override { return signedIn; }
    // The result is resolved with a copy of answer before it is returned, so answer must be set
    // before the code under test signs in.
    Pending<SignInResult> SignIn() override {
        ++signIns;
        Pending<SignInResult> result;
        result.Resolve(answer);
        return result;
    }
    Pending<SignInResult> RefreshCode() override { return SignIn(); }
};

/// An analytics account whose answers the test sets.
class ScriptedAccount final : public AnalyticsAccount {
public:
    AnalyticsOutcome signIn = AnalyticsOutcome::Succeeded;
    std::map<std::string, std::string> values;
    // The text and the id "user-3" come back whatever the outcome is, so the code under test has
    // to judge by the outcome and not by whether an id is present.
    Pending<AnalyticsSignIn> SignInAnonymously() override {
        Pending<AnalyticsSignIn> result;
        result.Resolve({signIn, "no network", true, "user-3"});
        return result;
    }
    Pending<AnalyticsIdToken> IdToken(bool) override {
        Pending<AnalyticsIdToken> result;
        result.Resolve({AnalyticsOutcome::Succeeded, {}, "token-3"});
        return result;
    }
    // Reports a fetch that brought nothing, so remote values can only come from what RemoteString
    // already holds.
    Pending<bool> FetchAndActivate() override {
        Pending<bool> result;
        result.Resolve(false);
        return result;
    }
    // A key that was not set reads as an empty string, because the map's operator[] adds a default
    // entry for it.
    std::string RemoteString(const std::string& key) override { return values[key]; }
};

// Starts the server with its dev option on and clears the credentials object that ServerTest puts
// in storage, so each test begins signed out. The sign-in calls under test then fill or clear the
// fields of storage->Data, and the helpers read the outcome from three places: the client's
// storage, a request made with the stored token, and the server's own database.
class SignInTest : public ServerTest {
protected:
    SignInTest() : ServerTest(true) { storage->Data->auth = nullptr; }

    // An empty status means success, which is why tests write ASSERT_FALSE(Sign(...)). A task that
    // never ends also yields an empty status, but Run has recorded a failure by then.
    ServerStatus Sign(Task<ServerStatus> task) { return Run(std::move(task)); }

    // An absent id and an empty one both read as "", so tests that need an absent id check
    // storage->Data->userId itself.
    std::string StoredUserId() const { return storage->Data->userId.value_or(""); }
    std::string AccessToken() const {
        return storage->Data->auth ? storage->Data->auth->accessToken.value_or("") : std::string();
    }
    /// The account the stored token belongs to, "" when it reaches none.
    std::string SignedInAccount() {
        auto reply = Run(web->GetUser());
        return reply.error || !reply.data ? std::string() : reply.data->id;
    }
    // Reads the table directly, so a sign-in that quietly registered a second account shows up in
    // the count.
    int Accounts() {
        return server->Storage().Transaction(
            [](SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM accounts").getInt(); });
    }

    // Setup is left to the caller, because the provider's fields have to be filled in before it
    // runs. Each call makes a new root node, so providers added earlier stay in the scene.
    template <class P>
    P& AddProvider() {
        auto& provider = boot->CreateRoot("Authentication").Add<P>();
        provider.StartName();
        return provider;
    }
};

TEST_F(SignInTest, TemporaryAccountSignsInAgainWithItsStoredId) {
    // A leftover provider name, so the check below proves that the registration clears it.
    storage->Data->provider = "fake";
    ASSERT_FALSE(Sign(AuthenticationProvider::RegistrateTemporary()));
    std::string id = StoredUserId();
    std::string firstToken = AccessToken();
    EXPECT_FALSE(id.empty());
    EXPECT_FALSE(firstToken.empty());
    EXPECT_FALSE(storage->Data->provider) << "a temporary sign-in names no provider";
    EXPECT_EQ(SignedInAccount(), id);
    EXPECT_EQ(StoredProfile(id).username, "Vanguard");

    ASSERT_FALSE(Sign(AuthenticationProvider::AuthenticateTemporary()));
    // Signing in again issues a new token for the same account; the count of 1 below shows that
    // nothing was registered on the way.
    EXPECT_NE(AccessToken(), firstToken);
    EXPECT_EQ(SignedInAccount(), id);
    EXPECT_EQ(Accounts(), 1);
}

TEST_F(SignInTest, TemporarySignInWithoutAStoredIdIsRefusedWithoutAsking) {
    server.reset(); // nothing answers: the refusal is made here
    auto error = Sign(AuthenticationProvider::AuthenticateTemporary());
    ASSERT_TRUE(error);
    // The code comes from the client itself, which tells this refusal apart from a failed
    // connection to the server that is gone.
    EXPECT_EQ(error->code, AuthenticationProvider::kNoTemporaryUser);
}

TEST_F(SignInTest, PasswordSignInDropsTheTemporaryIdAndAWrongOneChangesNothing) {
    std::string id = SignUp();
    // SignUp sets only the credentials, so the temporary id is stored by hand; without it the
    // password sign-in would have nothing to drop.
    storage->Data->userId = id;
    ASSERT_FALSE(Run(web->CompleteRegistration("driver@gearfang.example", "hunter2hunter2")).error);
    // With the credentials gone, an empty token after the wrong password shows that the failed
    // attempt stored none.
    storage->Data->auth = nullptr;

    auto wrong = Sign(AuthenticationProvider::AuthenticatePassword("driver@gearfang.example", "not-the-password"));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->code, 401);
    // The temporary id must outlive a failed attempt, since it is still the player's way back into
    // the account.
    EXPECT_EQ(StoredUserId(), id);
    EXPECT_TRUE(AccessToken().empty());

    ASSERT_FALSE(Sign(AuthenticationProvider::AuthenticatePassword("driver@gearfang.example", "hunter2hunter2")));
    EXPECT_FALSE(storage->Data->userId);
    EXPECT_EQ(SignedInAccount(), id);
}

TEST_F(SignInTest, DevelopmentProviderRegistersALinksAndThenSignsInToThatAccount) {
    auto& provider = AddProvider<AuthenticationProviderEditor>();
    provider.id = "7";
    provider.username = "tester";
    provider.Setup();
    ASSERT_TRUE(provider.Completed);
    ASSERT_TRUE(provider.IsProviderAuthenticated());

    // No account is linked yet: a sign-in is refused, a registration falls back to a temporary account.
    auto refused = Sign(provider.AuthenticateProvider());
    ASSERT_TRUE(refused);
    EXPECT_TRUE(AccessToken().empty());
    ASSERT_FALSE(Sign(provider.RegistrateProvider()));
    std::string id = StoredUserId();
    EXPECT_EQ(SignedInAccount(), id);

    // Runs while the new account's credentials are stored, because it links the provider to the
    // account that is signed in. SyncProvider returns nothing, so Done gives Run a value to wait
    // for.
    Run(Done(provider.SyncProvider()));
    EXPECT_EQ(storage->Data->provider.value_or(""), "fake");
    EXPECT_EQ(storage->Data->providerId.value_or(""), "7");
    // The code is the username and the id joined by a hyphen: "tester" and "7" give "tester-7".
    EXPECT_EQ(storage->Data->providerCode.value_or(""), "tester-7");

    // Without credentials, the sign-in can reach the account only through the link made by the
    // sync. The same id and a count of 1 show that it did not register another.
    storage->Data->auth = nullptr;
    ASSERT_FALSE(Sign(provider.AuthenticateProvider()));
    EXPECT_EQ(SignedInAccount(), id);
    EXPECT_EQ(Accounts(), 1);
}

TEST_F(SignInTest, SyncWithAnotherPlayersProviderDropsTheCredentials) {
    auto& provider = AddProvider<AuthenticationProviderEditor>();
    provider.id = "7";
    provider.username = "tester";
    provider.Setup();
    ASSERT_FALSE(Sign(AuthenticationProvider::RegistrateTemporary()));
    Run(Done(provider.SyncProvider())); // the first account owns the provider now

    // Replaces the stored id and credentials with those of a second account, which then claims the
    // provider that the first one holds.
    ASSERT_FALSE(Sign(AuthenticationProvider::RegistrateTemporary()));
    ASSERT_FALSE(AccessToken().empty());
    Run(Done(provider.SyncProvider()));
    EXPECT_TRUE(AccessToken().empty());
    EXPECT_FALSE(storage->Data->userId);
    // The temporary registration has already cleared the name, so this shows that the refused sync
    // did not write it back.
    EXPECT_FALSE(storage->Data->provider);
}

TEST_F(SignInTest, DevelopmentProviderWithoutItsIdOrNameIsNotSignedIn) {
    struct Case {
        bool use;
        const char* id;
        const char* name;
    };
    // Each case breaks one condition and keeps the other two: an empty id, an empty name, then the
    // fake provider switched off.
    for (Case c : {Case{true, "", "tester"}, Case{true, "7", ""}, Case{false, "7", "tester"}}) {
        auto& provider = AddProvider<AuthenticationProviderEditor>();
        provider.useFakeProvider = c.use;
        provider.id = c.id;
        provider.username = c.name;
        provider.Setup();
        // Setup has to complete even when nobody is signed in, or code waiting for Completed would
        // wait forever.
        EXPECT_TRUE(provider.Completed);
        EXPECT_FALSE(provider.IsProviderAuthenticated()) << c.id << " " << c.name;
    }
}

TEST_F(SignInTest, PlatformCodeIsSentOnceAndARefusalRegistersATemporaryAccount) {
    auto owned = std::make_unique<ScriptedSignIn>();
    // Taken before the move, because the platform owns the object afterwards and the test still
    // reads its counter at the end.
    ScriptedSignIn& signIn = *owned;
    platform.SetSignIn(std::move(owned));
    signIn.answer = {"", "server-code-1", "player-9"};
    auto& provider = AddProvider<AuthenticationProviderGoogle>();
    provider.Setup();
    Frames(2);
    ASSERT_TRUE(provider.Completed);
    EXPECT_EQ(provider.UserId, "player-9");
    EXPECT_EQ(provider.Code, "server-code-1");

    // This server cannot verify that provider: the registration goes on with a temporary account.
    ASSERT_FALSE(Sign(provider.RegistrateProvider()));
    EXPECT_FALSE(StoredUserId().empty());
    // The attempt uses up the code even though the server refused the provider.
    EXPECT_TRUE(provider.Code.empty());
    EXPECT_TRUE(Sign(provider.AuthenticateProvider())) << "a used code is not sent again";
    // Still the one sign-in made during setup: neither the registration nor the later attempt
    // asked the platform for a fresh code.
    EXPECT_EQ(signIn.signIns, 1);
}

TEST_F(SignInTest, PublisherIdentityComesFromTheUserIdPath) {
    StarfolkGameServices::bundleId = "app.gearfang.game";
    auto [error, record] = Run(StarfolkGameServices::UserId("install-token-1"));
    ASSERT_FALSE(error) << error->message;
    EXPECT_FALSE(record.id.empty());
    // The list is present but empty, which is different from a reply that has no segments at all.
    ASSERT_TRUE(record.segments);
    EXPECT_TRUE(record.segments->empty());
    // The same token is the same player.
    EXPECT_EQ(Run(StarfolkGameServices::UserId("install-token-1")).second.id, record.id);

    // Closes the port, so the request that just succeeded now fails in transport. The fixture's
    // destructor resets the pointer again, which does nothing when it is already empty.
    server.reset();
    auto [offline, none] = Run(StarfolkGameServices::UserId("install-token-1"));
    ASSERT_TRUE(offline);
    EXPECT_FALSE(offline->message.empty()) << "a transport failure carries its text";
}

TEST_F(SignInTest, EachPlatformSignsInThroughItsOwnProvider) {
    for (auto [kind, name] : {std::pair{PlatformKind::IOS, "apple"}, std::pair{PlatformKind::Android, "google"},
                              std::pair{PlatformKind::Desktop, ""}}) {
        platform.SetKind(kind);
        Node& holder = boot->CreateRoot("Authentication");
        holder.Add<AuthenticationProviderEditor>(); // only a development build may use it
        holder.Add<Authentication>();
        Frames(1);
        ASSERT_TRUE(Authentication::Instance);
        auto* provider = Authentication::Instance->Provider.Get();
        // No provider maps to "", which is what Desktop expects although the editor provider sits
        // on the same node.
        EXPECT_EQ(provider ? provider->Provider : std::string(), name);
        // The holder goes before the next kind is tried, so that each pass reads the Instance made
        // by its own node.
        Behaviour::Destroy(holder);
        Frames(1);
    }
    platform.SetKind(PlatformKind::Desktop);
}

TEST_F(SignInTest, AnalyticsAccountGivesATokenOrNothingAndTheSlotsThatHaveValues) {
    auto owned = std::make_unique<ScriptedAccount>();
    ScriptedAccount& account = *owned;
    platform.SetAnalyticsAccount(std::move(owned));
    using Identity = std::pair<std::string, std::string>;
    // The token comes first in the pair and the user id second.
    EXPECT_EQ(Run(AuthenticationFirebase::SignInAnonymously()), Identity("token-3", "user-3"));
    for (auto outcome : {AnalyticsOutcome::Failed, AnalyticsOutcome::Cancelled}) {
        account.signIn = outcome;
        EXPECT_EQ(Run(AuthenticationFirebase::SignInAnonymously()), Identity());
    }

    // A failed fetch still reads the values in effect.
    EXPECT_TRUE(Run(AuthenticationFirebase::StartRemoteConfig()).empty());
    account.values = {{"experiment_slot_2", "b"}, {"experiment_slot_5", "e"}, {"experiment_slot_6", "x"}};
    // Values come back in slot order and slots without one leave no gap, so slots 2 and 5 give
    // {"b", "e"}. Slot 6 has a value too but is not read.
    EXPECT_EQ(Run(AuthenticationFirebase::StartRemoteConfig()), (std::vector<std::string>{"b", "e"}));
}

} // namespace
} // namespace gf::test
