/*
 * Exercises DataController in two ways. The first fixture puts it in a scene with a game client
 * and a local HTTP listener, queues replies, runs its tasks and compares the requests sent with
 * the records changed. The second puts settings and a profile straight into the store and calls
 * the methods that apply replies, with no client involved. Hooks stand in for the player, the
 * screens and the sign-in; they are static, so the first fixture sets and clears them around each
 * test. Race results run in two steps: an update that holds some values back, then a commit.
 */
#include "core/data/DataController.h"
#include "../../engine/platform/TempFolder.h"
#include "Fixtures.h"
#include "core/services/VibrationManager.h"
#include "core/storage/Storage.h"
#include "engine/content/Json.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineTest.h"
#include "support/GameClient.h"
#include "support/HttpListener.h"

#include <SDL.h>
#include <chrono>
#include <thread>

namespace gf::test {
namespace {

// Needs no behaviour of its own: it is the component on which the fixture runs the store's tasks.
class Caller : public Behaviour {};

template <class T>
Task<> Keep(Task<T> task, std::optional<T>* out) {
    *out = co_await task;
}

// Gives a task without a result a bool, so it can go through Run, which needs a value to return.
Task<bool> Done(Task<> task) {
    co_await task;
    co_return true;
}

// The data is pasted in unescaped, so it must already be valid JSON.
std::string Envelope(const std::string& data) {
    return R"({"success":true,"data":)" + data + "}";
}

// A parse error marks the test as failed but does not stop it, since a function that returns a
// value cannot use ASSERT.
template <class T>
T Read(const std::string& text) {
    T value;
    std::string error;
    EXPECT_TRUE(ReadJson(text, value, error)) << error;
    return value;
}

// Reads fixture files that hold a whole reply, envelope included, so a test can take just the data
// part.
template <class T>
struct Wrapped {
    bool success = false;
    T data;
    FIELDS(success, data)
};

/// The profile with a roof part equipped on car 4, whose part list holds that part.
std::string ProfileWithRoof() {
    std::string text = DataFixture("profile.json");
    // Finds the first empty items object, with exactly this spacing. The 11 below is the length of
    // the text searched for, so the two must change together.
    auto at = text.find(R"("items": {})");
    EXPECT_NE(at, std::string::npos);
    text.replace(at, 11, R"("items": {"roof": {"itemId": 502, "carId": 4, "level": 1, "amount": 0}})");
    return text;
}

class DataControllerTest : public EngineTest {
protected:
    DataControllerTest() : platform({.dataFolder = folder.path, .appVersion = "1.8.0"}) {
        world->AddSubsystem(net);
        Scene& boot = OpenScene("Boot");
        auto client = AddGameClient(boot, server);
        storage = client.storage;
        web = client.web;
        store = &boot.CreateRoot("DataController").Add<DataController>();
        caller = &boot.CreateRoot("Caller").Add<Caller>();
        // The lambdas read the fixture's members when called, so a test can switch car or weapon
        // by assigning them, even after the store exists.
        PlayerHooks::carId = [this] { return playerCar; };
        PlayerHooks::weaponName = [this] { return playerWeapon; };
        ScreenHooks::connectionError = [this] { events.push_back("connection-error"); };
        ScreenHooks::destroyScene = [this] { events.push_back("destroy-scene"); };
        Frames(1);
    }
    // The hooks capture this fixture, and those of the analytics test capture locals of a loop, so
    // none may stay behind. The world belongs to the base class and outlives net, so net has to be
    // taken out of it here.
    ~DataControllerTest() override {
        PlayerHooks::carId = nullptr;
        PlayerHooks::weaponName = nullptr;
        ScreenHooks::connectionError = nullptr;
        ScreenHooks::destroyScene = nullptr;
        IdentityHooks::signInAnonymously = nullptr;
        IdentityHooks::userId = nullptr;
        IdentityHooks::remoteConfigSegments = nullptr;
        world->RemoveSubsystem(net);
    }

    template <class T>
    T Run(Task<T> task) {
        return RunOn(*caller, std::move(task));
    }
    void RunStep(Task<> task) { EXPECT_TRUE(Run(Done(std::move(task)))); }

    /// Settings and profile as downloaded through the client.
    void SignedIn(const std::string& profile = ProfileWithRoof()) {
        // Replies are used up in the order they are queued, so settings must come before the
        // profile, as in the calls below.
        server.ReplyOnce(200, {}, Envelope(DataFixture("settings.json")));
        server.ReplyOnce(200, {}, Envelope(profile));
        RunStep(store->LoadApiSettings());
        ASSERT_TRUE(store->settings);
        // The result is an optional error, so an empty one means success.
        ASSERT_FALSE(Run(store->GetUserData()));
        ASSERT_TRUE(store->user);
        // From here on a request without a queued reply fails with 500. Tests use this for their
        // failure cases.
        server.Reply(500, {}, "");
    }

    // Tests compare differences of this count, because signing in has already sent requests.
    int Requests() { return static_cast<int>(server.Requests().size()); }

    // Must stay above platform: members are initialised in declaration order, and platform reads
    // folder.path.
    TempFolder folder;
    Platform platform;
    NetSystem net;
    HttpListener server;
    Storage* storage = nullptr;
    WebRequests* web = nullptr;
    DataController* store = nullptr;
    Caller* caller = nullptr;
    std::vector<std::string> events;
    int playerCar = 4;
    std::string playerWeapon;
};

TEST_F(DataControllerTest, TakesOnlyASettingsDocumentWithItsPartCatalogue) {
    server.Reply(500, {}, R"({"success":false,"error":{"code":1,"message":"down"}})");
    RunStep(store->LoadApiSettings());
    EXPECT_FALSE(store->settings);

    server.Reply(200, {}, Envelope(DataFixture("settings.json")));
    RunStep(store->LoadApiSettings());
    ASSERT_TRUE(store->settings);
    // The later checks compare pointers, so they show that a failed download leaves the very same
    // record in place, not an equal one.
    auto first = store->settings;
    ASSERT_EQ(store->carItems.size(), 2u);
    EXPECT_EQ(store->carItems[1]->type.name, "roof");
    EXPECT_TRUE(store->ValidAppVersion()); // 1.8.0 against the minimum 1.7.2

    // A document without the catalogue counts as a failed download; so does an error.
    server.Reply(200, {}, Envelope(R"({"version":{"current":"2.0.0","min":"1.0.0"}})"));
    RunStep(store->LoadApiSettings());
    EXPECT_EQ(store->settings, first);
    server.Reply(500, {}, "");
    RunStep(store->LoadApiSettings());
    EXPECT_EQ(store->settings, first);

    // Raises the minimum above the app's 1.8.0, so the version is no longer valid.
    store->settings->version.min = "1.9.0";
    EXPECT_FALSE(store->ValidAppVersion());
}

TEST_F(DataControllerTest, ProfileDownloadLinksPartsAndRecordsTheConfirmedChoice) {
    // Differs from the fixture's default of 4, which shows that the confirmed car comes from the
    // player hook.
    playerCar = 1;
    SignedIn();
    UserData& user = *store->user;
    EXPECT_EQ(storage->Data->userId, "u-4821");
    // A provider type of "none" is saved as no value at all.
    EXPECT_EQ(storage->Data->provider,
              user.authProvider.type == "none" ? std::nullopt : std::optional(user.authProvider.type));
    auto* roof = store->FindCar(4)->items.Equipped("roof");
    // The roof in the equipped slot has to be linked to the catalogue as well, not just the parts
    // in the car's list.
    ASSERT_TRUE(roof);
    ASSERT_TRUE(roof->item);
    EXPECT_EQ(roof->item->id, 502);
    // The participant's car is the confirmed one; the weapon is that of the profile's selected car.
    EXPECT_EQ(store->carSelected, 1);
    EXPECT_EQ(store->weaponSelected, 0);

    // A failed download keeps the profile and hands the error on.
    auto before = store->user;
    // Nothing is queued, so the standing 500 answers this download.
    auto error = Run(store->GetUserData());
    ASSERT_TRUE(error);
    EXPECT_EQ(store->user, before);
}

TEST_F(DataControllerTest, SeasonRolloverReloadsBothDocumentsOrRaisesTheConnectionError) {
    SignedIn();
    int sent = Requests();
    // Neither 0 nor 7 starts a download; 8 below counts as a new season and fetches settings, then
    // the profile.
    RunStep(store->CheckIfSeasonIsComplete(0));
    RunStep(store->CheckIfSeasonIsComplete(7));
    EXPECT_EQ(Requests(), sent);

    server.ReplyOnce(200, {}, Envelope(DataFixture("settings.json")));
    server.ReplyOnce(200, {}, Envelope(ProfileWithRoof()));
    auto oldUser = store->user;
    RunStep(store->CheckIfSeasonIsComplete(8));
    EXPECT_EQ(Requests(), sent + 2);
    ASSERT_TRUE(store->user);
    // A rollover replaces the profile record instead of editing it, so a pointer kept from before
    // still shows the old season.
    EXPECT_NE(store->user, oldUser);
    EXPECT_TRUE(events.empty());

    // This time both downloads are left to the standing 500. The settings end up null, so code
    // that runs after a failed rollover must not count on them.
    RunStep(store->CheckIfSeasonIsComplete(8));
    EXPECT_FALSE(store->settings);
    EXPECT_EQ(events, (std::vector<std::string>{"connection-error"}));
}

TEST_F(DataControllerTest, SavedDeviceSettingsApplyOnlyForAReturningPlayer) {
    auto& haptics = OpenScene("Menu").CreateRoot("Haptics").Add<VibrationManager>();
    Frames(1);
    RenderSystem::SetQuality(2);
    storage->Data->videoQuality = 0;
    storage->Data->vibrateOff = true;
    // Without sign-in data the player counts as new, and the saved quality of 0 and the vibration
    // switch are ignored.
    storage->Data->auth = nullptr;
    storage->SaveGameData();
    store->LoadUserSettings();
    EXPECT_EQ(RenderSystem::Quality(), 2);
    EXPECT_TRUE(haptics.active);

    storage->Data->auth = std::make_shared<StorageAuthData>();
    // The saved settings are the same as before; the sign-in record is what makes them apply.
    storage->Data->auth->accessToken = "token-1";
    storage->SaveGameData();
    store->LoadUserSettings();
    EXPECT_EQ(RenderSystem::Quality(), 0);
    EXPECT_FALSE(haptics.active);
    // The quality is static, so it is put back for the tests that follow.
    RenderSystem::SetQuality(2);
}

TEST_F(DataControllerTest, FirstRunFillsTheSaveWithTheSettingsRatingCountdown) {
    // The rating countdown is taken from the settings, so they have to be loaded before the new
    // save is filled.
    SignedIn();
    storage->Data = Storage::CreateStorage();
    EXPECT_FALSE(store->HasStorageData());
    store->CreateNewStorage();
    EXPECT_TRUE(store->HasStorageData());
    EXPECT_EQ(storage->Data->racesToFeedback, 10 - 3);
}

TEST_F(DataControllerTest, AnalyticsIdentityHandsOnSegmentsOnlyWithThePublishersId) {
    struct Case {
        // The token, error and publisher are what the hooks answer; the last three fields are what
        // the store should do with them.
        std::string name, token;
        std::optional<ServerError> error;
        PublisherUser publisher;
        bool remoteRead;
        std::string segments, externalId;
    };
    // A publisher list is used as it is, and a missing list sends the store to the remote
    // segments. An error, an empty id or an empty token leaves both outputs blank, even where the
    // publisher offered segments.
    std::vector<Case> cases = {
        {"publisher segments", "t", std::nullopt, {"sf-1", std::vector<std::string>{"a", "b"}}, false, "a,b", "sf-1"},
        {"remote segments", "t", std::nullopt, {"sf-2", std::nullopt}, true, "r1,r3", "sf-2"},
        {"publisher failed", "t", ServerError{500, "x"}, {}, false, "", ""},
        {"publisher gave no id", "t", std::nullopt, {"", std::vector<std::string>{"a"}}, false, "", ""},
        {"no sign-in", "", std::nullopt, {"sf-3", {}}, false, "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same client serves all the cases, so values left by one could hide a failure in the
        // next.
        web->segments.clear();
        web->externalId.clear();
        bool remoteRead = false;
        // The hooks refer to locals of this loop pass. That holds because RunStep finishes the
        // task before the pass ends.
        IdentityHooks::signInAnonymously = [&]() -> Task<std::pair<std::string, std::string>> {
            co_return std::pair{c.token, std::string("fb-1")};
        };
        IdentityHooks::userId = [&](std::string token) -> Task<std::pair<std::optional<ServerError>, PublisherUser>> {
            EXPECT_EQ(token, c.token);
            co_return std::pair{c.error, c.publisher};
        };
        IdentityHooks::remoteConfigSegments = [&]() -> Task<std::vector<std::string>> {
            remoteRead = true;
            // Blank names are dropped when the list is joined, so this becomes "r1,r3" without
            // stray commas.
            co_return std::vector<std::string>{"r1", "", "r3", "", ""};
        };
        std::string oldSession = store->sessionId;
        RunStep(store->LoadAnalyticsData());
        EXPECT_NE(store->sessionId, oldSession);
        EXPECT_EQ(store->sessionId.size(), 36u);
        EXPECT_EQ(remoteRead, c.remoteRead);
        EXPECT_EQ(web->segments, c.segments);
        EXPECT_EQ(web->externalId, c.externalId);
    }
}

TEST_F(DataControllerTest, CarChoiceIsSentOnlyWhenSomethingChanged) {
    playerCar = 4;
    playerWeapon = "MiniGun";
    SignedIn();
    // Weapon 10 carries the tag "MiniGun", so the confirmed car and weapon now match the player's
    // and there is nothing to send.
    store->weaponSelected = 10;
    int sent = Requests();
    EXPECT_FALSE(Run(store->UpdateCarItems()));
    EXPECT_EQ(Requests(), sent);

    UserDataCarItem roof{.itemId = 502, .carId = 4, .level = 1, .amount = 0};
    // Taking the part off and putting it back still counts as a change. The kind is noted once,
    // however often it is touched.
    store->ChangeCarItem(4, "roof", std::nullopt);
    store->ChangeCarItem(4, "roof", roof);
    store->ChangeCarItem(9, "wheel", std::nullopt); // not owned: nothing
    EXPECT_EQ(store->carChangeItems, (std::vector<std::string>{"roof"}));

    server.ReplyOnce(200, {}, R"({"success":true})");
    EXPECT_FALSE(Run(store->UpdateCarItems()));
    ASSERT_EQ(Requests(), sent + 1);
    // Only the changed kind is sent. The car is still the confirmed one, so selected is false and
    // no weapon goes along.
    EXPECT_EQ(server.Requests().back().body, R"({"items":{"roof": 502},"carId": 4,"selected": false})");
    EXPECT_TRUE(store->carChangeItems.empty());

    // A new car sends its weapon too; a failure keeps the old confirmation and raises the error screen.
    playerCar = 1;
    // Fails on the standing 500. Because car 4 stays confirmed, the next call finds the same
    // difference and sends it again.
    EXPECT_TRUE(Run(store->UpdateCarItems()));
    EXPECT_EQ(store->carSelected, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"destroy-scene", "connection-error"}));
    server.ReplyOnce(200, {}, R"({"success":true})");
    EXPECT_FALSE(Run(store->UpdateCarItems()));
    // The roof was confirmed by the earlier request, so this body has no items.
    EXPECT_EQ(server.Requests().back().body, R"({"weaponId": 10,"carId": 1,"selected": true})");
    EXPECT_EQ(store->carSelected, 1);
    EXPECT_EQ(store->weaponSelected, 10);
}

TEST_F(DataControllerTest, PartRequestsApplyTheirRepliesToTheCar) {
    SignedIn();
    UserData& user = *store->user;
    int gold = user.goldCoin, silver = user.silverCoin;

    server.ReplyOnce(
        200, {},
        Envelope(R"({"items":[{"type":"car_item","carItem":{"itemId":502,"carId":4,"level":1,"amount":3}}]})"));
    // The price comes from the caller; the reply supplies the part.
    auto [error, part] = Run(store->BuyCarItem(4, 502, "gold", 40));
    ASSERT_FALSE(error);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->amount, 3);
    // Refers to the list and not to a record in it, because a purchase appends and may move the
    // records.
    auto& roofs = *store->FindCar(4)->allItems->roof;
    // Buying a part the car already has adds a second record instead of raising the first one's
    // amount.
    ASSERT_EQ(roofs.size(), 2u);
    EXPECT_EQ(roofs[1].amount, 3);
    ASSERT_TRUE(roofs[1].item);
    EXPECT_EQ(user.goldCoin, gold - 40);

    // The first record of that part levels up and takes the equipped slot with it.
    server.ReplyOnce(200, {}, Envelope(R"({"items":[]})"));
    // The reply lists no items, so the store works out the new level and the parts used by itself.
    ASSERT_FALSE(Run(store->UpgradeCarItem(4, 502, "silver", 200)));
    EXPECT_EQ(roofs[0].level, 2);
    EXPECT_EQ(roofs[0].amount, -2);
    // The equipped slot is a record of its own and has to be raised in step with the list.
    EXPECT_EQ(store->FindCar(4)->items.Equipped("roof")->level, 2);
    EXPECT_EQ(user.silverCoin, silver - 200);

    // Data the store cannot place skips only that edit: a reply without its part, a level past the
    // settings' rows, a part the catalogue lacks.
    server.ReplyOnce(200, {}, Envelope(R"({"items":[]})"));
    auto [noError, noPart] = Run(store->BuyCarItem(4, 502, "gold", 40));
    EXPECT_FALSE(noError);
    EXPECT_FALSE(noPart);
    EXPECT_EQ(roofs.size(), 2u);
    // The price is charged even when the reply holds no part: two purchases of 40 make 80.
    EXPECT_EQ(user.goldCoin, gold - 80);
    // The settings have no row for this level, so the level still rises to 6 while the amount
    // stays at -2.
    roofs[0].level = 5;
    server.ReplyOnce(200, {}, Envelope(R"({"items":[]})"));
    ASSERT_FALSE(Run(store->UpgradeCarItem(4, 502, "silver", 0)));
    EXPECT_EQ(roofs[0].level, 6);
    EXPECT_EQ(roofs[0].amount, -2);
    server.ReplyOnce(200, {}, Envelope(R"({"items":[]})"));
    EXPECT_FALSE(Run(store->UpgradeCarItem(4, 999, "silver", 0)));
    // Restores the level that the failed request below must leave unchanged.
    roofs[0].level = 2;

    // A failed request changes nothing.
    auto failed = Run(store->UpgradeCarItem(4, 502, "silver", 200));
    EXPECT_TRUE(failed);
    EXPECT_EQ(roofs[0].level, 2);
    EXPECT_EQ(user.silverCoin, silver - 200);
}

TEST_F(DataControllerTest, RewardRequestsApplyTheirRepliesAndLeaveAFailureUntouched) {
    SignedIn();
    UserData& user = *store->user;
    int silver = user.silverCoin;
    server.ReplyOnce(200, {}, Envelope(R"({"index":2,"items":[{"type":"silver","silver":75}]})"));
    auto [error, reply] = Run(store->RecuseRewardDailyWatched());
    ASSERT_FALSE(error);
    // The reply names the claimed index, 2, and the profile stores the one after it.
    EXPECT_EQ(user.rewards.tvRewards.index, 3);
    EXPECT_EQ(user.silverCoin, silver + 75);

    auto failed = Run(store->RecuseRewardDailyWatched());
    // On failure the error is set and the data is empty, so callers must look at the error first.
    EXPECT_TRUE(failed.error);
    EXPECT_FALSE(failed.data);
    EXPECT_EQ(user.rewards.tvRewards.index, 3);

    server.ReplyOnce(200, {}, Envelope(R"({"items":[{"type":"gold","gold":4}],"userReward":{"rank":9}})"));
    auto trophy = Run(store->RecuseRewardTrophyRoad());
    ASSERT_FALSE(trophy.error);
    EXPECT_EQ(user.rewards.trophyRoad, trophy.data->userReward); // kept as the reply's record
    EXPECT_EQ(user.rewards.trophyRoad->rank, 9);
}

// Fills the store by hand from the fixtures, so the methods that apply replies can be called
// directly, without sign-in or network.
class DataRepliesTest : public EngineTest {
protected:
    DataRepliesTest() {
        store = &OpenScene("Boot").CreateRoot("DataController").Add<DataController>();
        store->settings = std::make_shared<SettingsData>(Read<SettingsData>(DataFixture("settings.json")));
        store->user = std::make_shared<UserData>(Read<UserData>(DataFixture("profile.json")));
    }
    UserData& User() { return *store->user; }
    DataController* store = nullptr;
};

TEST_F(DataRepliesTest, RewardReplyGrantsEveryItemInOrder) {
    auto reply = Read<Wrapped<RescueRewardResponse>>(DataFixture("reward-reply.json")).data;
    UserData before = User();
    // Both flags start as true, so a list that is marked stale can be told from one that is left
    // alone.
    store->FindCar(1)->loadAllItems = true;
    store->FindCar(4)->loadAllItems = true;
    store->ResolveRecueReward(reply, DataCurrencyController::Origin::Store);
    // The sum is written grant by grant: the reply gives silver in five places, and missing one of
    // them shows in the difference.
    EXPECT_EQ(User().silverCoin, before.silverCoin + 1200 + 300 + 150 + 90 + 60);
    EXPECT_EQ(User().goldCoin, before.goldCoin + 5);
    EXPECT_EQ(User().cards.motor, before.cards.motor + 8);
    EXPECT_EQ(User().cards.shield, before.cards.shield + 3);
    EXPECT_EQ(User().cards.rotate, before.cards.rotate + 1);
    EXPECT_EQ(User().cards.damage, before.cards.damage + 14);
    // Car 4 is owned already and car 2 is not: neither list grows.
    EXPECT_EQ(User().cars.size(), 2u);
    EXPECT_EQ(store->FindCar(4)->weapons.size(), 0u);
    // The part of car 1 makes its list stale; the empty part of a box touches no car.
    EXPECT_FALSE(store->FindCar(1)->loadAllItems);
    EXPECT_TRUE(store->FindCar(4)->loadAllItems);
}

TEST_F(DataRepliesTest, NewCarsAndWeaponsTakeTheSettingsTagAndPayOnlyInCurrencies) {
    UserDataCar car;
    car.id = 7;
    car.selectedWeapon = 10;
    // The tag is left empty here, so the "MiniGun" found later must have been looked up in the
    // settings by id.
    car.weapons.push_back(UserDataCarWeapon{.id = 10, .tag = "", .level = {}, .carId = 7});
    int silver = User().silverCoin, gold = User().goldCoin;
    // The last argument selects the new car, which also makes the car and its weapon the confirmed
    // choice.
    store->BuyCar(car, 500, "silver", true);
    ASSERT_TRUE(store->FindCar(7));
    EXPECT_EQ(store->FindCar(7)->weapons[0].tag, "MiniGun");
    EXPECT_EQ(User().selectedCar, 7);
    EXPECT_EQ(store->carSelected, 7);
    EXPECT_EQ(store->weaponSelected, 10);
    // Owned already: the price is still paid, nothing is added.
    store->BuyCar(car, 20, "gold", false);
    // An empty currency takes nothing, so the 999 appears in neither balance.
    store->BuyCar(car, 999, "", false);
    EXPECT_EQ(User().cars.size(), 3u);
    EXPECT_EQ(User().silverCoin, silver - 500);
    EXPECT_EQ(User().goldCoin, gold - 20);

    store->BuyCarWeapon(UserDataCarWeapon{.id = 10, .tag = "", .level = {}, .carId = 1}, 800, "silver");
    EXPECT_EQ(store->FindCar(1)->weapons.back().tag, "MiniGun");
    EXPECT_EQ(User().silverCoin, silver - 1300);

    store->UpgradeCar(1, UserDataCarLevel{4, 2, 2, 1}, 300, CardTypes::Shield, 5);
    EXPECT_EQ(store->FindCar(1)->level.shield, 4);
    EXPECT_EQ(User().selectedCar, 1); // the upgraded car becomes the selected one
    EXPECT_EQ(User().cards.shield, 7);
    store->UpgradeCarWeapon(1, 10, UserDataCarWeaponLevel{3}, 100, 2);
    EXPECT_EQ(store->FindCar(1)->weapons[0].level.damage, 3);
    EXPECT_EQ(User().cards.damage, 1);
    // All four silver payments add up: 500 + 800 + 300 + 100 = 1700.
    EXPECT_EQ(User().silverCoin, silver - 1700);
}

TEST_F(DataRepliesTest, RewardWrappersCountTheirClaims) {
    RescueRewardResponse none;
    auto& pass = User().season.battlePass->rewards; // free 3, while the settings' free track holds 1
    struct Case {
        int free;
        std::string type;
        int wantFree, wantPaid, wantExtra;
    };
    // The free track holds one reward, so a claim at free 3 is past its end and counts as extra,
    // while one at free 0 counts as free. An unknown type counts nowhere.
    for (const auto& c :
         std::vector<Case>{{3, "free", 3, 0, 1}, {0, "free", 1, 0, 0}, {0, "paid", 0, 1, 0}, {0, "x", 0, 0, 0}}) {
        pass = {c.free, 0, 0};
        store->SeasonBattlePassRewardRescue(none, c.type);
        EXPECT_EQ(pass.free, c.wantFree) << c.type;
        EXPECT_EQ(pass.paid, c.wantPaid) << c.type;
        EXPECT_EQ(pass.extra, c.wantExtra) << c.type;
    }

    auto& chests = User().story.chapters[0].chestsOpened; // true, false, false
    // Each call opens the next closed chest: the first makes the list true, true, false and the
    // second fills it. The third finds none left and changes nothing.
    store->StoryChestRescue(1, none);
    store->StoryChestRescue(1, none);
    store->StoryChestRescue(1, none);
    EXPECT_EQ(chests, (std::vector<bool>{true, true, true}));
    store->StoryChestRescue(4, none); // no such chapter

    store->SeasonLeagueRewardsRescue(none);
    EXPECT_TRUE(User().season.league.lastSeason->rescuedReward);

    User().bundles.resize(2);
    // Resolving one bundle empties the whole list, here both entries.
    store->ResolveBundle(none);
    EXPECT_TRUE(User().bundles.empty());
    // An id of 0 is not recorded. The 77 expected below was in the profile already.
    store->BuyStoreItem(none, 0);
    store->BuyStoreItem(none, 91);
    EXPECT_EQ(User().storeItemsBought, (std::vector<int>{77, 91}));
}

TEST_F(DataRepliesTest, TrophyResultWaitsForItsCommitWhileTheRestChangesAtOnce) {
    auto result = Read<Wrapped<RaceResultResponse>>(DataFixture("race-result.json")).data;
    // Experience, ranking, bucket, car trophies and trophy road change now. The player's trophies
    // and chips are held as race data until UpdateDataFromRace.
    store->UpdateRaceResult(CompetitiveType::Trophy, &result);
    EXPECT_EQ(User().xp, 5420);
    EXPECT_TRUE(User().ranking.raceTiming);
    EXPECT_EQ(User().season.battlePass->bucket, result.user.battlePass->bucket);
    EXPECT_EQ(store->FindCar(4)->trophies, 402);
    EXPECT_EQ(User().rewards.trophyRoad, result.user.rewards->trophyRoad);
    EXPECT_EQ(User().trophies, 640);
    EXPECT_EQ(store->GetRaceTrophies(), 1310);
    EXPECT_EQ(store->GetRaceChips(), 640);
    // Despite its name this sets the pending total: the commit below gives 1280, not 640 + 1280.
    store->AddRaceUserChips(1280);
    store->UpdateDataFromRace();
    EXPECT_FALSE(store->HasRaceData());
    EXPECT_EQ(User().trophies, 1310);
    EXPECT_EQ(User().season.battlePass->chips, 1280);
    store->AddRaceUserChips(5); // nothing pending
    EXPECT_FALSE(store->HasRaceData());
}

TEST_F(DataRepliesTest, AResultWithoutRankingOrTrophyRoadKeepsTheProfiles) {
    auto ranking = User().ranking;
    auto road = User().rewards.trophyRoad; // highest 700
    RaceResultResponse result;
    result.user.trophies.current = 910;
    result.user.ranking = UserDataRanking{}; // present, without race timing
    store->UpdateRaceResult(CompetitiveType::Trophy, &result);
    EXPECT_EQ(User().ranking.raceTiming.has_value(), ranking.raceTiming.has_value());
    EXPECT_EQ(User().rewards.trophyRoad, road);
    // The road is still the same record, with its highest count raised in place from 700 to 910.
    EXPECT_EQ(road->maxTrophies, 910);
    EXPECT_TRUE(User().season.battlePass->bucket); // the reply carried no pass: the bucket stays
    // A null result is ignored and leaves the pending trophies as they were.
    store->UpdateRaceResult(CompetitiveType::Trophy, nullptr);
    EXPECT_EQ(store->GetRaceTrophies(), 910);
}

TEST_F(DataRepliesTest, LeagueResultReplacesDivisionsOrOpensTheLeague) {
    RaceResultResponse result;
    result.user.league.emplace();
    result.user.league->score = 320;
    result.user.league->divisions = std::make_shared<UserDataSeasonLeagueDivisions>();
    result.user.league->divisions->scores = {0, 200};
    store->UpdateRaceResult(CompetitiveType::League, &result);
    EXPECT_EQ(User().season.league.divisions, result.user.league->divisions);
    // The divisions are taken over at once, but the score of 320 waits for the commit.
    EXPECT_EQ(User().season.league.score, 260);
    store->UpdateDataFromRace();
    EXPECT_EQ(User().season.league.score, 320);
    EXPECT_EQ(User().trophies, 640);

    // An empty league stands for a player who has not joined one yet.
    User().season.league = {};
    result.user.league->divisions->scores.clear();
    store->UpdateRaceResult(CompetitiveType::League, &result);
    EXPECT_FALSE(User().season.league.active); // divisions without scores open nothing
    result.user.league->divisions->scores = {0, 50};
    store->UpdateRaceResult(CompetitiveType::League, &result);
    EXPECT_TRUE(User().season.league.active);
    // A league that has just opened starts at 0; the result's score is not applied before a
    // commit.
    EXPECT_EQ(User().season.league.score, 0);
    EXPECT_FALSE(User().season.league.lastSeason);
}

TEST_F(DataRepliesTest, StoryVictoryKeepsTheOldObjectivesAndCommitsSilverLater) {
    auto stageRecord = std::make_shared<UserDataStoryStage>(UserDataStoryStage{true, {true, true}});
    auto result = std::make_shared<StoryRaceResult>();
    result->chapter = 1;
    result->stage = 1;
    result->stars = 6;
    result->stageData = stageRecord;
    result->rewards.silver = 300;
    result->rewards.carId = 4;
    result->gas = std::make_shared<UserDataStoryGas>();
    int silver = User().silverCoin;
    store->UpdateStoryRaceVictoryResult(result);
    // The old flags must be copied before the stage gets its new record, since the new one holds
    // true, true. The copy below still reads true, false.
    auto& chapter = User().story.chapters[0];
    EXPECT_EQ(chapter.stars, 6);
    EXPECT_EQ(chapter.stages[0], stageRecord);
    EXPECT_EQ(chapter.currentStage, 2);
    EXPECT_EQ(store->storyRaceObjectives, (std::vector<bool>{true, false}));
    EXPECT_EQ(User().story.gas, result->gas);
    EXPECT_EQ(User().silverCoin, silver);

    // The doubling adds its own 300 to the pending 300, so the commit pays 600.
    store->UpdateStoryDoubleReward(StoryRaceDoubleRewardResult{300});
    store->UpdateDataFromStoryRace();
    EXPECT_EQ(User().silverCoin, silver + 600);
    EXPECT_EQ(User().carsUnlocked, (std::vector<int>{1, 4}));
    // The commit clears the pending result, so a second one cannot pay the reward again.
    EXPECT_FALSE(store->storyRaceResult);

    // The final stage marks the chapter and leaves its stage record and the kept flags alone; with no
    // further chapter in the settings, none opens.
    store->ResetBeforeRaceObjectives();
    auto final = std::make_shared<StoryRaceResult>(*result);
    final->stage = 2;
    final->completed = true;
    auto oldRecord = chapter.stages[1];
    store->UpdateStoryRaceVictoryResult(final);
    EXPECT_TRUE(User().story.chapters[0].completed);
    EXPECT_EQ(User().story.chapters[0].stages[1], oldRecord);
    EXPECT_FALSE(store->storyRaceObjectives);
    EXPECT_EQ(User().story.chapters.size(), 1u);

    // A chapter or stage the data lacks skips those edits.
    auto stray = std::make_shared<StoryRaceResult>(*result);
    stray->chapter = 5;
    store->UpdateStoryRaceVictoryResult(stray);
    stray->chapter = 1;
    stray->stage = 9;
    store->UpdateStoryRaceVictoryResult(stray);
    EXPECT_EQ(User().story.chapters.size(), 1u);
    // The result is kept as pending even though its chapter or stage was not found.
    EXPECT_EQ(store->storyRaceResult, stray);
}

TEST_F(DataRepliesTest, BucketDrainsWholeIntervalsCountingTheNextMinute) {
    struct Case {
        std::string now;
        int intervalMinutes, chips;
        int wantChips;
        std::string wantReset;
    };
    // The profile's bucket: 30 chips, 10 drained each 60 minutes, last drained at 03:00.
    std::vector<Case> cases = {
        {"2026-12-29T03:58:00.000Z", 60, 30, 30, "2026-12-29T03:00:00.000Z"},
        {"2026-12-29T03:59:00.000Z", 60, 30, 20, "2026-12-29T04:00:00.000Z"},
        {"2026-12-29T05:30:00.000Z", 60, 30, 10, "2026-12-29T05:00:00.000Z"},
        {"2026-12-29T09:00:00.000Z", 60, 30, 0, "2026-12-29T09:00:00.000Z"},
        {"2026-12-29T02:00:00.000Z", 60, 30, 30, "2026-12-29T03:00:00.000Z"},
        {"2026-12-29T09:00:00.000Z", 0, 30, 30, "2026-12-29T03:00:00.000Z"},
    };
    // One minute is added before whole intervals are counted. At 03:59 that makes one full hour,
    // so 10 chips drain. At 05:30 two intervals drain 20, and the reset moves to 05:00, so the
    // remaining half hour is not lost. At 09:00 six intervals would drain 60, but the chips stop
    // at 0. A time before the last reset, or an interval of 0, changes nothing.
    for (auto& c : cases) {
        auto& bucket = *User().season.battlePass->bucket;
        bucket.chips = c.chips;
        bucket.lastReset = "2026-12-29T03:00:00.000Z";
        bucket.settings.intervalMinutes = c.intervalMinutes;
        store->UpdateBucket(*DateUtilities::ParseDate(c.now));
        EXPECT_EQ(bucket.chips, c.wantChips) << c.now;
        // Compares parsed dates, so the text format of the stored reset does not matter.
        EXPECT_EQ(DateUtilities::ParseDate(bucket.lastReset), DateUtilities::ParseDate(c.wantReset)) << c.now;
    }
}

TEST_F(DataRepliesTest, StatisticsCountPodiumsAndRaceTotals) {
    auto s = User().statistics;
    // Of places 1, 3 and 4, the first is a victory and the first two are podiums. Each race adds 2
    // flips and 3 damage, which gives 6 and 9 in all.
    for (int position : {1, 3, 4})
        store->UpdateRaceUserStatistics(position, RaceCarStatistics{.flips = 2, .damage = 3, .kills = 1});
    EXPECT_EQ(User().statistics.races, s.races + 3);
    EXPECT_EQ(User().statistics.victories, s.victories + 1);
    EXPECT_EQ(User().statistics.podiums, s.podiums + 2);
    EXPECT_EQ(User().statistics.flips, s.flips + 6);
    EXPECT_DOUBLE_EQ(User().statistics.damage, s.damage + 9);
}

TEST_F(DataRepliesTest, OneStoreStaysRegisteredAcrossScenes) {
    Frames(1);
    EXPECT_EQ(DataController::data.Get(), store);
    // Every store keeps the screen awake from its creation on, even one that goes away at once.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A Ref turns empty when its object is destroyed, so it can be checked after the second store
    // has removed itself.
    Ref<DataController> second = &OpenScene("Next").CreateRoot("Second").Add<DataController>();
    Frames(1);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER), "0");
    EXPECT_FALSE(second);
    EXPECT_EQ(DataController::data.Get(), store);
    Behaviour::Destroy(store->node());
    // Destruction needs a frame to take effect; after it the registration is empty and not left
    // pointing at the old store.
    Frames(1);
    EXPECT_FALSE(DataController::data);
}

TEST_F(DataRepliesTest, TutorialFlagReadsOnce) {
    store->CompleteRaceTutorial();
    EXPECT_TRUE(store->IsRaceTutorialCompleted());
    // Reading the flag also clears it, so a caller that needs the answer twice has to keep it.
    EXPECT_FALSE(store->IsRaceTutorialCompleted());
}

} // namespace
} // namespace gf::test
