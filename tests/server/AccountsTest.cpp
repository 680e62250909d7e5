/*
 * Drives the game client's account calls against a real server and checks both the replies and
 * what the server has stored. Three pieces of shared state steer each test: the device id says
 * which phone is calling, the stored auth data says who is signed in, and the clock is moved by
 * hand in milliseconds. A second account is made by changing the device id and signing up again; a
 * sign-in by password or provider takes effect only once its reply is copied into the stored auth
 * data. Replies carry either data or an error, so the error is checked before the data is used.
 */
#include "core/data/utilities/DateUtilities.h"
#include "server/ServerTest.h"

#include <fstream>

namespace gf::test {
namespace {

class AccountsTest : public ServerTest {};

TEST_F(AccountsTest, ANewcomerSignsInAndFindsTheStarterProfileAndTheCatalogue) {
    std::string id = SignUp();
    auto settings = Run(web->GetSettings());
    ASSERT_FALSE(settings.error) << settings.error->message;
    ASSERT_TRUE(settings.data->carsItems);
    EXPECT_FALSE(settings.data->carsItems->empty());
    EXPECT_EQ(settings.data->cars.size(), 6u);
    EXPECT_EQ(settings.data->carsWeapons.size(), 10u);
    ASSERT_TRUE(settings.data->advertising.interstitial);
    EXPECT_FALSE(settings.data->advertising.interstitial->active);

    auto user = Run(web->GetUser());
    ASSERT_FALSE(user.error) << user.error->message;
    EXPECT_EQ(user.data->id, id);
    EXPECT_EQ(user.data->username, "Vanguard");
    // The expected amount comes from the server's own rules, so a change to the starter coins does
    // not break the test.
    EXPECT_EQ(user.data->silverCoin, server->Offer().Rules().newcomer.silverCoin);
    ASSERT_EQ(user.data->cars.size(), 1u);
    auto& car = user.data->cars[0];
    EXPECT_EQ(user.data->selectedCar, car.id);
    ASSERT_FALSE(car.weapons.empty());
    EXPECT_EQ(car.selectedWeapon, car.weapons[0].id);
    EXPECT_EQ(car.weapons[0].tag, server->Offer().Weapon(car.selectedWeapon)->tag);
    // A newcomer has one chapter open, while the catalogue checked below lists all five.
    ASSERT_EQ(user.data->story.chapters.size(), 1u);
    EXPECT_EQ(user.data->story.chapters[0].currentStage, 1);
    ASSERT_TRUE(user.data->story.gas);
    EXPECT_EQ(settings.data->story.chapters.size(), 5u);
    // Dates travel as text, so each one must be readable by the client's own parser.
    for (auto* date : {&user.data->createDate, &user.data->startChestExpiration, &user.data->story.gas->completeAt,
                       &user.data->lastFreeCarUpgrade})
        EXPECT_TRUE(DateUtilities::ParseDate(*date)) << "'" << *date << "'";
}

TEST_F(AccountsTest, TemporarySignInNeedsAnAccountAndItsOwnDevice) {
    auto missing = Run(web->AuthenticateTemporary("no-such-account"));
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->code, 200); // the client starts over as a newcomer

    std::string id = SignUp();
    device->id = "phone-2";
    auto stranger = Run(web->AuthenticateTemporary(id));
    ASSERT_TRUE(stranger.error);
    EXPECT_EQ(stranger.error->code, 403);
    // Back on the first phone the same id is accepted, so the refused attempt has not locked the
    // account.
    device->id = "phone-1";
    EXPECT_FALSE(Run(web->AuthenticateTemporary(id)).error);
}

TEST_F(AccountsTest, AnExpiredAccessTokenIsRefreshedAndTheRequestSentAgain) {
    std::string id = SignUp();
    // Taken as a copy, because the refresh replaces the stored token.
    auto firstAccess = *storage->Data->auth->accessToken;
    now += 2 * 60 * 60 * 1000; // past the access token, well within the refresh token
    // The test asks for no refresh itself: the client renews the token and repeats the request
    // within this one call.
    auto user = Run(web->GetUser());
    ASSERT_FALSE(user.error) << user.error->message;
    EXPECT_EQ(user.data->id, id);
    EXPECT_NE(*storage->Data->auth->accessToken, firstAccess);

    // Two refreshes with one refresh token at the same moment both succeed.
    std::vector<Task<ServerReply<StorageAuthData>>> both;
    both.push_back(web->RefreshToken());
    both.push_back(web->RefreshToken());
    for (auto& reply : RunTogether(std::move(both))) EXPECT_FALSE(reply.error);

    // 61 days are 5,270,400,000 ms, more than a 32-bit int holds, so the product has to be
    // computed in 64 bits from its first factor on.
    now += int64_t(61) * 24 * 60 * 60 * 1000; // past the refresh token too
    auto expired = Run(web->GetUser());
    ASSERT_TRUE(expired.error);
    EXPECT_EQ(expired.error->code, 106);
}

TEST_F(AccountsTest, PasswordSignInReachesTheSameAccount) {
    std::string id = SignUp();
    auto tooShort = Run(web->CompleteRegistration("ann@example.org", "short"));
    ASSERT_TRUE(tooShort.error);
    EXPECT_EQ(tooShort.error->code, 400);
    // The leading space and the capital A are dropped on the way in: the sign-ins below use the
    // plain lower-case address and still find the account.
    ASSERT_FALSE(Run(web->CompleteRegistration(" Ann@Example.org", "correct horse")).error);

    auto wrong = Run(web->AuthenticateComplete("ann@example.org", "wrong horse!"));
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code, 401);
    auto right = Run(web->AuthenticateComplete("ann@example.org", "correct horse"));
    ASSERT_FALSE(right.error);
    // From here on the client calls with the tokens of the password sign-in, so GetUser shows
    // which account they belong to.
    storage->Data->auth = right.data;
    EXPECT_EQ(Run(web->GetUser()).data->id, id);

    // The address now belongs to that account alone.
    device->id = "phone-2";
    SignUp();
    auto taken = Run(web->CompleteRegistration("ann@example.org", "another one"));
    ASSERT_TRUE(taken.error);
    EXPECT_EQ(taken.error->code, 409);

    // Looks past the replies into the database: the password may be kept only as an Argon2id hash.
    // rfind with position 0 is a starts-with test. A failed ASSERT_TRUE leaves only the lambda,
    // not the whole test.
    server->Storage().Transaction([&](SQLite::Database& db) {
        SQLite::Statement stored(db, "SELECT password_hash FROM accounts WHERE id = ?");
        stored.bind(1, id);
        ASSERT_TRUE(stored.executeStep());
        EXPECT_EQ(stored.getColumn(0).getString().rfind("$argon2id$", 0), 0u);
    });
}

/// The code of the last recovery mail in the outbox.
std::string LastCode(const std::filesystem::path& folder) {
    // If no mail was ever written the file does not open, the loop reads nothing and the result is
    // empty, which is what the check for an unknown address relies on.
    std::ifstream in(folder / "outbox.txt");
    std::string line, code;
    const std::string marker = "new password: ";
    // Later matches overwrite earlier ones, so the newest code wins; it is everything after the
    // marker up to the end of the line.
    while (std::getline(in, line))
        if (auto at = line.find(marker); at != std::string::npos) code = line.substr(at + marker.size());
    return code;
}

TEST_F(AccountsTest, ARecoveryCodeSetsANewPasswordOnceAndAllowsFewGuesses) {
    std::string id = SignUp();
    ASSERT_FALSE(Run(web->CompleteRegistration("ann@example.org", "first password")).error);
    // Unknown addresses look the same to the asker, and send nothing.
    EXPECT_FALSE(Run(web->ForgotPassword("nobody@example.org")));
    EXPECT_EQ(LastCode(serverFolder.path), "");

    ASSERT_FALSE(Run(web->ForgotPassword("ann@example.org")));
    std::string code = LastCode(serverFolder.path);
    ASSERT_EQ(code.size(), 6u);
    // Picks a guess that cannot be right by chance: 000000, or 111111 if that is the real code.
    std::string wrongCode = code == "000000" ? "111111" : "000000";
    EXPECT_EQ(Run(web->ResetPassword("ann@example.org", wrongCode, "second password"))->code, 400);
    // The single wrong guess before this has not used up the code.
    ASSERT_FALSE(Run(web->ResetPassword("ann@example.org", code, "second password")));
    EXPECT_TRUE(Run(web->ResetPassword("ann@example.org", code, "third password"))) << "a code works once";
    EXPECT_TRUE(Run(web->AuthenticateComplete("ann@example.org", "first password")).error);
    EXPECT_FALSE(Run(web->AuthenticateComplete("ann@example.org", "second password")).error);

    // Five wrong guesses spend a code, even the right one after them.
    ASSERT_FALSE(Run(web->ForgotPassword("ann@example.org")));
    // Each request mails a new code, so both the code and the wrong guess must be worked out
    // again.
    code = LastCode(serverFolder.path);
    wrongCode = code == "000000" ? "111111" : "000000";
    for (int i = 0; i < 5; ++i) Run(web->ResetPassword("ann@example.org", wrongCode, "fourth password"));
    // A spent code answers 429 even to the right digits, while a wrong or expired one answers 400.
    EXPECT_EQ(Run(web->ResetPassword("ann@example.org", code, "fourth password"))->code, 429);

    // A code runs out.
    ASSERT_FALSE(Run(web->ForgotPassword("ann@example.org")));
    code = LastCode(serverFolder.path);
    now += 31 * 60 * 1000;
    // 400 and not 429: the five wrong guesses counted against the previous code do not carry over
    // to this one.
    EXPECT_EQ(Run(web->ResetPassword("ann@example.org", code, "fifth password"))->code, 400);
    EXPECT_EQ(StoredProfile(id).id, id);
}

TEST_F(AccountsTest, PlatformProvidersAreRefusedAndTheTestProviderIsClosed) {
    SignUp();
    for (auto reply : {Run(web->AuthenticateGoogleProvider("g-code")), Run(web->AuthenticateAppleProvider("a", "A")),
                       Run(web->AuthenticateFakeProvider("Ann-7"))}) {
        ASSERT_TRUE(reply.error);
        EXPECT_EQ(reply.error->code, 403);
    }
    // Linking the provider to an account that is already signed in is refused just like signing in
    // with it.
    auto sync = Run(web->AuthenticateSyncProvider("fake", "Ann-7"));
    ASSERT_TRUE(sync.error);
    EXPECT_EQ(sync.error->code, 403);
}

// Passes true to ServerTest, which opens the test provider that the plain fixture finds closed
// with 403.
class DevAccountsTest : public ServerTest {
protected:
    DevAccountsTest() : ServerTest(true) {}
};

TEST_F(DevAccountsTest, TheTestProviderLinksToTheDevicesAccount) {
    auto unlinked = Run(web->AuthenticateFakeProvider("Ann-7"));
    ASSERT_TRUE(unlinked.error);
    // 201 means that the provider accepted the code but no account is linked to it yet, unlike the
    // 403 of a closed provider.
    EXPECT_EQ(unlinked.error->code, 201);

    std::string first = SignUp();
    auto sync = Run(web->AuthenticateSyncProvider("fake", "Ann-7"));
    ASSERT_FALSE(sync.error) << sync.error->message;
    EXPECT_TRUE(sync.data->updated);
    auto signedIn = Run(web->AuthenticateFakeProvider("Ann-7"));
    ASSERT_FALSE(signedIn.error);
    storage->Data->auth = signedIn.data;
    auto user = Run(web->GetUser());
    EXPECT_EQ(user.data->id, first);
    EXPECT_EQ(user.data->authProvider.type, "fake");

    // Another phone's account meets a code that is already linked: it must sign in again as that player.
    device->id = "phone-2";
    SignUp();
    // A code linked elsewhere is not an error: the call succeeds, and its two flags tell the
    // client that nothing was linked.
    auto elsewhere = Run(web->AuthenticateSyncProvider("fake", "Ann-7"));
    ASSERT_FALSE(elsewhere.error);
    EXPECT_FALSE(elsewhere.data->updated);
    EXPECT_TRUE(elsewhere.data->needRefresh);
}

TEST_F(AccountsTest, NamesRegionsAndDeletionChangeOnlyTheCallersAccount) {
    std::string other = SignUp();
    device->id = "phone-2";
    std::string mine = SignUp();
    ASSERT_FALSE(Run(web->UpdateUsername("Ann Lee")).error);
    ASSERT_FALSE(Run(web->UpdateUserRegion("eu")).error);
    // Names reach other players' replies, so they are visible, well-formed UTF-8 text.
    for (std::string bad : {"bad\nname", "Va\xffn", "Va\xc3", "Va\xc0\xafn", "Va\xed\xa0\x80n"}) {
        // The samples are a control character, a byte that never occurs in UTF-8, a lead byte with
        // nothing after it, an overlong form of a slash and an encoded surrogate.
        auto refused = Run(web->UpdateUsername(bad)).error;
        ASSERT_TRUE(refused) << bad;
        EXPECT_EQ(refused->code, 400) << bad;
    }
    // Letters outside ASCII are welcome: this name mixes two-byte and three-byte characters.
    ASSERT_FALSE(Run(web->UpdateUsername("Zoë 車")).error);
    EXPECT_EQ(StoredProfile(mine).username, "Zoë 車");
    ASSERT_FALSE(Run(web->UpdateUsername("Ann Lee")).error);
    EXPECT_EQ(Run(web->UpdateUserRegion("eu;drop")).error->code, 400);
    // Neither the refused names nor the refused region has changed what was stored.
    EXPECT_EQ(StoredProfile(mine).username, "Ann Lee");
    EXPECT_EQ(StoredProfile(mine).region, "eu");
    EXPECT_EQ(StoredProfile(other).username, "Vanguard");

    auto foreign = Run(web->GetUserForeignProfile(other));
    ASSERT_FALSE(foreign.error);
    EXPECT_EQ(foreign.data->id, other);

    EXPECT_FALSE(Run(web->DeleteAccount()));
    // The deleted account's tokens die with it, giving the same code as a session that can no
    // longer be refreshed.
    EXPECT_EQ(Run(web->GetUser()).error->code, 106);
    EXPECT_EQ(StoredProfile(other).id, other);
}

} // namespace
} // namespace gf::test
