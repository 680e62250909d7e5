/*
 * Runs a WebRequests client against a local HTTP listener and checks both sides of the exchange:
 * the bytes the server receives and the outcome the calling task gets. Replies are queued with
 * ReplyOnce for single use, and Reply sets the one used once the queue is empty. The fixture logs
 * screen callbacks and finished calls in one events list, so their order can be compared. The
 * tests go from the shape of each request through token refresh, error codes and undecodable
 * replies to address fallback, scene changes and header text. Tokens live in Storage, which the
 * tests reset where an earlier case has replaced them.
 */
#include "core/net/WebRequests.h"
#include "../../engine/platform/TempFolder.h"
#include "core/storage/Storage.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "support/EngineTest.h"
#include "support/GameClient.h"
#include "support/HttpListener.h"

#include <chrono>
#include <thread>

namespace gf::test {
namespace {

constexpr const char* kForm = "application/x-www-form-urlencoded";
constexpr const char* kJson = "application/json";
// Compared as an ordered list with the qx- headers of a request, so a header that is added,
// dropped, repeated or moved fails the request table.
const std::vector<std::string> kCommonHeaders = {"qx-language",    "qx-operating-system",  "qx-device-id",
                                                 "qx-app-version", "qx-starfolk-segments", "qx-starfolk-external-id"};

// Answers with constants so the device headers can be compared as literal text. The language code
// pt-BR is expected on the wire as the name Portuguese.
class FixedDevice final : public Device {
public:
    std::string DeviceId() override { return "device-7"; }
    std::string Language() override { return "pt-BR"; }
    std::string OperatingSystem() override { return "Linux 6.1"; }
    std::vector<NetworkInterface> NetworkInterfaces() override { return {}; }
    Pending<ShareResult> SharePicture(const Picture&, const std::string&) override { return {}; }
    bool OpenAddress(const std::string&) override { return false; }
    void Quit() override {}
};

// Has no behaviour of its own; it gives a task an owner in a scene, so a test can end the task by
// dropping that scene.
class Caller : public Behaviour {};

// Logs "reply" only after the awaited task has finished, so a screen entry in front of it means
// the screen was raised before the caller got its answer. The list is held by pointer and must
// outlive the task.
template <class T>
Task<T> Noting(Task<T> task, std::vector<std::string>* events) {
    T result = co_await task;
    events->push_back("reply");
    co_return result;
}

// Stores the result for a test that pumps frames itself and does not wait in Run. The target stays
// empty if the task is dropped before the reply, which is how a test sees that its caller was
// never resumed. A null events list turns logging off.
template <class T>
Task<> Keep(Task<T> task, std::optional<T>* out, std::vector<std::string>* events) {
    T result = co_await task;
    if (events) events->push_back("reply");
    *out = std::move(result);
}

// Reduces a typed reply to its status, so operations with different data types fit into one table.
// An empty status means success.
template <class T>
Task<ServerStatus> ErrorOf(Task<ServerReply<T>> task) {
    auto reply = co_await task;
    co_return reply.error;
}
// Overload for operations that return a bare status; with it the table rows can wrap any call in
// the same way.
Task<ServerStatus> ErrorOf(Task<ServerStatus> task) {
    co_return co_await task;
}

// raceTime is in seconds, while the request carries whole milliseconds.
struct RaceStats {
    float raceTime = 0;
    int flips = 0, damage = 0, kills = 0, deaths = 0;
};

// Sets up a platform, a network subsystem, a listener and one registered client for each test. The
// listener and the client's storage are fresh per test, but request counts add up within a test,
// so looping tests compare against a count taken before the case.
class WebRequestsTest : public EngineTest {
protected:
    WebRequestsTest() : platform({.dataFolder = folder.path, .appVersion = "2.4.1"}) {
        platform.SetDevice(std::make_unique<FixedDevice>());
        // The subsystem joins the world before the scene with the client is opened, so it is there
        // when the first request is sent.
        world->AddSubsystem(net);
        Scene& boot = OpenScene("Boot");
        auto client = AddGameClient(boot, server);
        storage = client.storage;
        web = client.web;
        caller = &boot.CreateRoot("Caller").Add<Caller>();
        // The two screen callbacks are static members of WebRequests and capture this fixture, so
        // they have to be cleared again when the test ends.
        WebRequests::maintenanceScreen = [this] { events.push_back("maintenance"); };
        WebRequests::hackAlertScreen = [this] { events.push_back("hack"); };
        Frames(1); // started: the singletons now live across scene loads
    }
    // Clears what would outlive the fixture: the static callbacks point into it, and the world
    // would otherwise keep a subsystem that is destroyed together with the members.
    ~WebRequestsTest() override {
        WebRequests::maintenanceScreen = nullptr;
        WebRequests::hackAlertScreen = nullptr;
        world->RemoveSubsystem(net);
    }

    /// Runs the task on a scene object and frames until it has returned.
    template <class T>
    T Run(Task<T> task) {
        // Run adds one "reply" entry per call, so a test can check that a call with several
        // exchanges behind it still ends in a single outcome.
        return RunOn(*caller, Noting(std::move(task), &events));
    }

    // Compares the whole target including any query, so "/users" does not count "/users/cars/buy".
    // The count covers the whole test so far, not just the current case.
    int Count(const std::string& target) {
        int n = 0;
        for (auto& r : server.Requests()) n += r.target == target;
        return n;
    }

    // Declared before platform because the platform is constructed from folder.path; members are
    // initialised in the order of their declaration, and destroyed in reverse, so the folder also
    // goes last of the two.
    TempFolder folder;
    Platform platform;
    NetSystem net;
    HttpListener server;
    Storage* storage = nullptr;
    WebRequests* web = nullptr;
    Caller* caller = nullptr;
    std::vector<std::string> events;
};

// One row per form of request. Bodies are compared as text, so the order of fields, the escaping
// and even the spaces inside the JSON are part of what is checked. A change in a request's format
// needs a change in its row.
TEST_F(WebRequestsTest, EveryOperationSendsItsExactRequest) {
    struct Case {
        std::function<Task<ServerStatus>(WebRequests&)> call;
        std::string method, target;
        bool token;
        std::string contentType, body;
    };
    // Three kinds are passed along with this record, and each takes a different path. The wheel
    // has item 12 and is sent as 12, the roof is set but holds no item id and is sent as null, and
    // the hood is unset and left out of the JSON.
    UserDataCarCurrentItems items;
    items.wheel = UserDataCarItem{};
    items.wheel->itemId = 12;
    items.roof = UserDataCarItem{};
    auto W = [](auto f) { return std::function<Task<ServerStatus>(WebRequests&)>(f); };
    std::vector<Case> cases = {
        {W([](WebRequests& w) { return ErrorOf(w.GetStatus()); }), "GET", "/", false, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.RefreshToken()); }), "POST", "/users/authenticate/refresh", false,
         kForm, "refreshToken=refresh-1"},
        {W([](WebRequests& w) { return ErrorOf(w.GetSettings()); }), "GET", "/settings", false, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.GetUser()); }), "GET", "/users", true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.Registration("Vanguard")); }), "POST", "/users/registration", false,
         kForm, "username=Vanguard"},
        {W([](WebRequests& w) { return ErrorOf(w.AuthenticateTemporary("u-1")); }), "POST", "/users/authenticate",
         false, kForm, "type=temporary&userId=u-1"},
        {W([](WebRequests& w) { return ErrorOf(w.AuthenticateFakeProvider("c1")); }), "POST", "/users/authenticate",
         false, kForm, "type=fake&code=c1"},
        {W([](WebRequests& w) { return ErrorOf(w.AuthenticateGoogleProvider("g/1")); }), "POST", "/users/authenticate",
         false, kForm, "type=google&code=g%2F1"},
        {W([](WebRequests& w) { return ErrorOf(w.AuthenticateAppleProvider("a1", "Ann Lee")); }), "POST",
         "/users/authenticate", false, kForm, "type=apple&code=a1&username=Ann%20Lee"},
        {W([](WebRequests& w) { return ErrorOf(w.AuthenticateComplete("a@b.c", "p&w")); }), "POST",
         "/users/authenticate", false, kForm, "type=password&email=a%40b.c&password=p%26w"},
        {W([](WebRequests& w) { return ErrorOf(w.AuthenticateSyncProvider("google", "c2")); }), "POST",
         "/users/providers/sync", false, kForm, "type=google&code=c2"},
        {W([](WebRequests& w) { return ErrorOf(w.ForgotPassword("a@b.c")); }), "POST", "/users/password/recovery",
         false, kForm, "email=a%40b.c"},
        {W([](WebRequests& w) { return ErrorOf(w.ResetPassword("a@b.c", "h1", "new")); }), "POST",
         "/users/password/reset", false, kForm, "email=a%40b.c&hash=h1&password=new"},
        {W([](WebRequests& w) { return ErrorOf(w.CompleteRegistration("a@b.c", "pw")); }), "POST",
         "/users/registration/complete", true, kForm, "email=a%40b.c&password=pw"},
        {W([](WebRequests& w) { return ErrorOf(w.UpdateUsername("Max")); }), "POST", "/users/username", true, kForm,
         "username=Max"},
        {W([](WebRequests& w) { return ErrorOf(w.UpdateUserRegion("eu")); }), "POST", "/users/region", true, kForm,
         "region=eu"},
        {W([](WebRequests& w) { return ErrorOf(w.RedeemCode("GIFT1")); }), "POST", "/users/redeem-code", true, kForm,
         "code=GIFT1"},
        {W([](WebRequests& w) { return ErrorOf(w.SendFeedback(4, "")); }), "POST", "/users/ratings", true, kForm,
         "rating=4"},
        {W([](WebRequests& w) { return ErrorOf(w.SendFeedback(5, "fun")); }), "POST", "/users/ratings", true, kForm,
         "rating=5&comment=fun"},
        {W([](WebRequests& w) { return ErrorOf(w.GetUserForeignProfile("u 2&x")); }), "GET",
         "/users/foreign?userId=u%202%26x", true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.DeleteAccount()); }), "DELETE", "/users", true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.TutorialRaceComplete()); }), "POST", "/tutorial/race-complete", true,
         kForm, ""},

        {W([](WebRequests& w) { return ErrorOf(w.BuyCar(3)); }), "POST", "/users/cars/buy", true, kForm, "carId=3"},
        {W([](WebRequests& w) { return ErrorOf(w.BuyCarWeapon(3, 9)); }), "POST", "/users/cars/weapons/buy", true,
         kForm, "carId=3&weaponId=9"},
        {W([](WebRequests& w) { return ErrorOf(w.UpgradeCar(3, "shield")); }), "POST", "/users/cars/upgrade", true,
         kForm, "carId=3&cardType=shield"},
        {W([](WebRequests& w) { return ErrorOf(w.UpgradeCarFree(3, "motor")); }), "POST", "/users/cars/upgrade/free",
         true, kForm, "carId=3&cardType=motor"},
        {W([](WebRequests& w) { return ErrorOf(w.UpgradeCarWeapon(3, 9)); }), "POST", "/users/cars/weapons/upgrade",
         true, kForm, "carId=3&weaponId=9"},
        {W([](WebRequests& w) { return ErrorOf(w.BuyCarItem(3, 41)); }), "POST", "/users/cars/items/buy", true, kForm,
         "carId=3&carItemId=41"},
        {W([](WebRequests& w) { return ErrorOf(w.UpgradeCarItem(3, 41)); }), "POST", "/users/cars/items/upgrade", true,
         kForm, "carId=3&carItemId=41"},
        {W([](WebRequests& w) { return ErrorOf(w.GetCarItems(7)); }), "GET", "/users/cars/items?carId=7", true, "", ""},
        {W([items](WebRequests& w) {
             // Weapon 3 and the items appear in this body. The next row passes weapon 0 and no
             // items, and both keys are missing from its body instead of being sent as 0 or null.
             return ErrorOf(w.UpdateCarItems(2, true, 3, items, {"wheel", "roof", "hood"}));
         }),
         "POST", "/users/cars/items", true, kJson,
         R"({"items":{"wheel": 12,"roof": null},"weaponId": 3,"carId": 2,"selected": true})"},
        {W([](WebRequests& w) { return ErrorOf(w.UpdateCarItems(2, false, 0, std::nullopt, {})); }), "POST",
         "/users/cars/items", true, kJson, R"({"carId": 2,"selected": false})"},
        {W([](WebRequests& w) { return ErrorOf(w.OpenFreeChest()); }), "POST", "/users/rewards/chests/free", true,
         kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.RecuseRewardTrophyRoad()); }), "POST",
         "/users/rewards/trophy-road/rescue", true, kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.RecuseNewTrophyRoadRankUpReward()); }), "POST",
         "/users/rewards/trophy-road/rank/rescue", true, kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.RecuseRewardTv()); }), "POST", "/users/rewards/tv/rescue", true, kForm,
         ""},
        {W([](WebRequests& w) { return ErrorOf(w.RecuseRewardDailyRewards(true)); }), "POST",
         "/users/rewards/daily-rewards/rescue", true, kJson, R"({"isDouble": true})"},
        {W([](WebRequests& w) { return ErrorOf(w.RecuseNewLevelReward()); }), "POST", "/users/xp/reward", true, kForm,
         ""},
        {W([](WebRequests& w) { return ErrorOf(w.SeasonLeagueRewards()); }), "POST",
         "/users/rewards/season/league/rescue", true, kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.SeasonBattlePassReward("paid")); }), "POST",
         "/users/rewards/season/battle-pass/paid/rescue", true, kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.SeasonBattlePassRewards()); }), "POST",
         "/users/rewards/season/battle-pass/rescue/all", true, kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.BuyItem(15)); }), "POST", "/store/buy", true, kForm, "itemId=15"},
        {W([](WebRequests& w) { return ErrorOf(w.BuySeasonBattlePass("gold", "plus")); }), "POST",
         "/store/season/battle-pass/buy", true, kForm, "currency=gold&type=plus"},
        {W([](WebRequests& w) { return ErrorOf(w.BuyBundle(4)); }), "POST", "/store/bundles/buy", true, kForm,
         "bundleId=4"},
        {W([](WebRequests& w) { return ErrorOf(w.BuyBundle(std::string("pack.gold"))); }), "POST", "/store/bundles/buy",
         true, kForm, "storeId=pack.gold"},

        {W([](WebRequests& w) { return ErrorOf(w.StartRace("league")); }), "POST", "/races/start", true, kForm,
         "gameMode=league"},
        {W([](WebRequests& w) { return ErrorOf(w.JoinRace(42)); }), "POST", "/races/join", true, kForm, "raceId=42"},
        {W([](WebRequests& w) {
             // 83.4567 seconds become 83456 milliseconds: the fraction is cut off, as rounding
             // would give 83457.
             return ErrorOf(w.FinishedRace(42, 1, RaceStats{83.4567f, 2, 130, 3, 1}));
         }),
         "POST", "/races/finished", true, kForm, "raceId=42&position=1&time=83456&flips=2&damage=130&kills=3&deaths=1"},
        {W([](WebRequests& w) { return ErrorOf(w.DoubleChipsRace(42)); }), "POST", "/races/chips", true, kForm,
         "raceId=42"},
        {W([](WebRequests& w) { return ErrorOf(w.CancelRace(42)); }), "POST", "/races/cancel", true, kForm,
         "raceId=42"},
        {W([](WebRequests& w) { return ErrorOf(w.DisconnectRace(42, true)); }), "POST", "/races/disconnected", true,
         kJson, R"({"raceId": 42, "loseTrophies": true})"},
        {W([](WebRequests& w) { return ErrorOf(w.StoryVictoryRace(3, 5, false, false)); }), "POST",
         "/story/race/victory", true, kJson, R"({"chapter": 3,"stage": 5,"objectives": [false, false]})"},
        {W([](WebRequests& w) { return ErrorOf(w.StoryDefeatRace(3, 5)); }), "POST", "/story/race/defeat", true, kForm,
         "chapter=3&stage=5"},
        {W([](WebRequests& w) { return ErrorOf(w.StoryRaceDoubleReward()); }), "POST", "/story/race/reward-double",
         true, kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.StoryGasBonus(3, 5)); }), "POST", "/story/gas/bonus", true, kForm,
         "chapter=3&stage=5"},
        {W([](WebRequests& w) { return ErrorOf(w.StoryGasAdd()); }), "POST", "/story/gas/add", true, kForm, ""},
        {W([](WebRequests& w) { return ErrorOf(w.StoryOpenChest(2)); }), "POST", "/story/chest/open", true, kForm,
         "chapter=2"},
        {W([](WebRequests& w) { return ErrorOf(w.GetPlayerTrophiesRanking("")); }), "GET", "/ranking", true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.GetPlayerTrophiesRanking("sa")); }), "GET", "/ranking/local?region=sa",
         true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.GetCarTrophiesRanking("4", "")); }), "GET", "/ranking/cars?carId=4",
         true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.GetCarTrophiesRanking("4", "us")); }), "GET",
         "/ranking/cars?carId=4&region=us", true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.GetRaceTimingRanking("Dunes & Co")); }), "GET",
         "/ranking/race-timing?scene=Dunes%20%26%20Co", true, "", ""},
        {W([](WebRequests& w) { return ErrorOf(w.GetRankingCarItems("u9", 4)); }), "GET",
         "/ranking/car-items?userId=u9&carId=4", true, "", ""},
    };
    // The success envelope has no data, and the calls must still report no error. It serves as the
    // standing reply for the whole table.
    server.Reply(200, {}, R"({"success":true})");
    size_t seen = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        auto error = Run(c.call(*web));
        EXPECT_FALSE(error) << error->code << " " << error->message;
        auto requests = server.Requests();
        // One call may cause one request only. ASSERT stops the test here, since a surplus or
        // missing request would shift the index for the rows that follow.
        ASSERT_EQ(requests.size(), seen + 1);
        const auto& r = requests[seen++];
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.body, c.body);
        // Values returns the header's occurrences as a list, so this tells apart three things: no
        // header (empty list), one header, and one sent twice. An operation without a token must
        // leave the header out, not send it empty.
        EXPECT_EQ(r.Values("Authorization"),
                  c.token ? std::vector<std::string>{"token-1"} : std::vector<std::string>{});
        EXPECT_EQ(r.Values("Content-Type"),
                  c.contentType.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.contentType});
        std::vector<std::string> order;
        // Collects the names in the order they were received and leaves out the headers that
        // belong to HTTP itself.
        for (auto& [name, value] : r.headers)
            if (name.starts_with("qx-")) order.push_back(name);
        EXPECT_EQ(order, kCommonHeaders);
        EXPECT_EQ(r.Values("qx-language"), std::vector<std::string>{"Portuguese"});
        EXPECT_EQ(r.Values("qx-operating-system"), std::vector<std::string>{"Linux 6.1"});
        EXPECT_EQ(r.Values("qx-device-id"), std::vector<std::string>{"device-7"});
        EXPECT_EQ(r.Values("qx-app-version"), std::vector<std::string>{"2.4.1"});
        EXPECT_EQ(r.Values("qx-starfolk-segments"), std::vector<std::string>{""}) << "sent empty until set";
        EXPECT_EQ(r.Values("qx-starfolk-external-id"), std::vector<std::string>{""});
    }
}

// Reply body for an expired access token. Together with status 401 it starts the refresh; the
// tests below also send the code with status 200, where it does not.
const std::string k106 = R"({"success":false,"error":{"code":106,"message":"token expired"}})";
const std::string kNewTokens =
    R"({"success":true,"data":{"accessToken":"token-2","refreshToken":"refresh-2","expiresAt":"2027-01-01T00:00:00Z"}})";

// The exchange takes three requests: the refused call, the refresh, and the same call again with
// the new token. The rows cover a form body, a JSON body and a request without a body, because the
// resend has to rebuild each kind.
TEST_F(WebRequestsTest, ExpiredTokenIsRefreshedSavedAndTheRequestResentOnce) {
    struct Case {
        std::function<Task<ServerStatus>(WebRequests&)> call;
        std::string target, body, contentType;
    };
    std::vector<Case> cases = {
        {[](WebRequests& w) { return ErrorOf(w.BuyCar(3)); }, "/users/cars/buy", "carId=3", kForm},
        {[](WebRequests& w) { return ErrorOf(w.DisconnectRace(8, false)); }, "/races/disconnected",
         R"({"raceId": 8, "loseTrophies": false})", kJson},
        // Sent without a token at first; the resend carries the new one.
        {[](WebRequests& w) { return ErrorOf(w.GetSettings()); }, "/settings", "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The previous row left token-2 and refresh-2 in storage, so the starting pair is put
        // back; otherwise the later rows would pass without showing that anything was replaced.
        storage->Data->auth->accessToken = "token-1";
        storage->Data->auth->refreshToken = "refresh-1";
        size_t before = server.Requests().size();
        // The queue is used in order: the 401 answers the call, the tokens answer the refresh, and
        // the standing success answers the resend.
        server.ReplyOnce(401, {}, k106);
        server.ReplyOnce(200, {}, kNewTokens);
        server.Reply(200, {}, R"({"success":true})");
        events.clear();
        EXPECT_FALSE(Run(c.call(*web)));
        EXPECT_EQ(events, std::vector<std::string>{"reply"}) << "one outcome, the resend's";

        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 3);
        const auto& refresh = requests[before + 1];
        EXPECT_EQ(refresh.target, "/users/authenticate/refresh");
        EXPECT_EQ(refresh.body, "refreshToken=refresh-1");
        // The expired token is not sent with the refresh; the refresh token in the body is all
        // that identifies the account.
        EXPECT_TRUE(refresh.Values("Authorization").empty());
        const auto& first = requests[before];
        const auto& resend = requests[before + 2];
        EXPECT_EQ(resend.target, c.target);
        EXPECT_EQ(resend.method, first.method);
        EXPECT_EQ(resend.body, c.body);
        EXPECT_EQ(resend.Values("Content-Type"), first.Values("Content-Type"));
        EXPECT_EQ(resend.Values("Authorization"), std::vector<std::string>{"token-2"});
        EXPECT_EQ(resend.Values("qx-device-id"), std::vector<std::string>{"device-7"});

        EXPECT_EQ(storage->Data->auth->accessToken, "token-2");
        EXPECT_EQ(storage->Data->auth->refreshToken, "refresh-2");
    }
    // The pair was written to the file, not only kept in memory.
    storage->LoadGameData();
    ASSERT_TRUE(storage->Data->auth);
    EXPECT_EQ(storage->Data->auth->accessToken, "token-2");
}

// The refresh and the resend return different data. The caller must get the profile from the last
// reply, with no trace of the 401 in its error.
TEST_F(WebRequestsTest, RefreshedProfileReachesTheCaller) {
    server.ReplyOnce(401, {}, k106);
    server.ReplyOnce(200, {}, kNewTokens);
    server.Reply(200, {}, R"({"success":true,"data":{"username":"Nia","region":"eu"}})");
    auto [error, user] = Run(web->GetUser());
    EXPECT_FALSE(error);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->username, "Nia");
}

// Whatever goes wrong with the refresh here, the caller sees the error of its own request. In the
// first row the refresh is refused with 107 "bad", yet the result is 106 "token expired". The
// other rows show that the loop of refresh and resend ends at kMaxRefreshes.
TEST_F(WebRequestsTest, FailedOrEndlessRefreshLeavesTheCallerWithThe106) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> replies; // queued; every later request gets a 106
        int refreshes;
        // True for the row in which refreshes succeed and only the resends fail: the new pair is
        // stored even though the call itself ends in an error.
        bool tokensChanged;
    };
    std::vector<Case> cases = {
        {"refresh refused",
         {{401, k106}, {400, R"({"success":false,"error":{"code":107,"message":"bad"}})"}},
         1,
         false},
        {"refresh answered 106", {}, WebRequests::kMaxRefreshes, false},
        {"every resend answered 106",
         {{401, k106}, {200, kNewTokens}, {401, k106}, {200, kNewTokens}},
         WebRequests::kMaxRefreshes,
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage->Data->auth->accessToken = "token-1";
        storage->Data->auth->refreshToken = "refresh-1";
        int refreshesBefore = Count("/users/authenticate/refresh");
        // The second row queues nothing, so the standing 106 answers the call and the refreshes
        // too. In the third, the queue yields two token pairs and then the standing 106 takes
        // over.
        for (auto& [status, body] : c.replies) server.ReplyOnce(status, {}, body);
        server.Reply(401, {}, k106);
        events.clear();
        auto [error, car] = Run(web->BuyCar(1));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, 106);
        EXPECT_EQ(error->message, "token expired");
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(Count("/users/authenticate/refresh") - refreshesBefore, c.refreshes);
        EXPECT_EQ(storage->Data->auth->accessToken, c.tokensChanged ? "token-2" : "token-1");
    }
}

// Only the server's refusal of the refresh token reads as 106: a refresh that fails on the way, or meets
// maintenance or the tamper check, leaves the caller with that failure, so the start-up keeps the account.
TEST_F(WebRequestsTest, ARefreshWithoutAVerdictIsNoRefusal) {
    // Status 0 is the row for a connection that breaks during the refresh; it ends in code 1, like
    // other connection failures.
    struct Case {
        const char* name;
        int status;
        std::string body;
        int code;
        std::vector<std::string> events;
    };
    std::vector<Case> cases = {
        {"connection broken", 0, "", 1, {"reply"}},
        {"maintenance",
         503,
         R"({"success":false,"error":{"code":108,"message":"later"}})",
         108,
         {"maintenance", "reply"}},
        {"tampered", 403, R"({"success":false,"error":{"code":523,"message":"no"}})", 523, {"hack", "reply"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage->Data->auth->accessToken = "token-1";
        storage->Data->auth->refreshToken = "refresh-1";
        size_t before = server.Requests().size();
        server.ReplyOnce(401, {}, k106);
        server.ReplyOnce(c.status, {}, c.body);
        // If the client wrongly resent the request, this reply would give it a user and a success,
        // so the checks below would fail visibly.
        server.Reply(200, {}, R"({"success":true,"data":{"username":"Nia"}})");
        events.clear();
        auto [error, user] = Run(web->GetUser());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code);
        if (c.code == 1) EXPECT_TRUE(error->message.starts_with("ConnectionError: ")) << error->message;
        EXPECT_FALSE(user);
        // The maintenance and tamper replies came to the refresh and not to the caller's own
        // request, but they raise their screen all the same, once, before the caller resumes.
        EXPECT_EQ(events, c.events) << "one screen at most, one outcome";
        EXPECT_EQ(server.Requests().size(), before + 2) << "nothing resent";
        EXPECT_EQ(storage->Data->auth->accessToken, "token-1") << "the stored account stays";
    }
}

// The same code has a different effect depending on the HTTP status. With 503 or 403 it raises a
// screen; inside a 200 it is passed on as an ordinary error, and a 106 there starts no refresh.
// The 301 row shows that a code without a special meaning is just reported.
TEST_F(WebRequestsTest, SpecialCodesActOnlyOffStatus200) {
    struct Case {
        int status;
        std::string body;
        int code;
        std::vector<std::string> events;
    };
    // Builds a failure envelope in which only the code varies, so differences between rows come
    // from the status and the code alone.
    auto envelope = [](int code) {
        return R"({"success":false,"error":{"code":)" + std::to_string(code) + R"(,"message":"server says"}})";
    };
    std::vector<Case> cases = {
        {503, envelope(108), 108, {"maintenance", "reply"}},
        {403, envelope(523), 523, {"hack", "reply"}},
        {200, envelope(108), 108, {"reply"}},
        {200, envelope(523), 523, {"reply"}},
        {200, envelope(106), 106, {"reply"}},
        {409, envelope(301), 301, {"reply"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.code));
        size_t before = server.Requests().size();
        server.Reply(c.status, {}, c.body);
        events.clear();
        auto [error, reward] = Run(web->OpenFreeChest());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->message, "server says");
        EXPECT_EQ(events, c.events) << "a screen is up before the caller sees the error";
        EXPECT_EQ(server.Requests().size(), before + 1) << "nothing refreshed or resent";
    }
}

// Two results are possible. A failing status with a body that is not JSON gives code 3 and the
// status line as message; a 200 that cannot be decoded gives code 1 and an empty message.
TEST_F(WebRequestsTest, RepliesThatDoNotDecode) {
    struct Case {
        int status;
        std::string body;
        int code;
        std::string message;
    };
    // The rows break decoding at different depths: no JSON at all, a wrong top-level type, a wrong
    // field type, a text cut short, and a number too large for a float or an int. The last two
    // nest 200000 and 100000 brackets, once directly as the data and once inside a field, and must
    // end in an error, not in exhausted stack space.
    std::vector<Case> cases = {
        {502, "<html>Bad Gateway</html>", 3, "HTTP/1.1 502 Bad Gateway"},
        {200, "", 1, ""},
        {200, "not json", 1, ""},
        {200, "[1, 2]", 1, ""},
        {200, R"({"success":true,"data":{"id":"seven"}})", 1, ""},
        {200, R"({"success":true,"data":{"id":4,"trophies":)", 1, ""},
        {200, R"({"success":true,"data":{"id":4,"trophies":1e39}})", 1, ""},
        {200, R"({"success":true,"data":)" + std::string(200000, '['), 1, ""},
        {200, R"({"success":true,"data":{"id":4,"weapons":[)" + std::string(100000, '[') + "]}}", 1, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        server.Reply(c.status, {}, c.body);
        events.clear();
        auto [error, car] = Run(web->BuyCar(7));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->message, c.message);
        EXPECT_EQ(events, std::vector<std::string>{"reply"}) << "no screen";
    }

    // 200 KiB of empty items would stand for some 64 MiB of reward records.
    std::string items;
    // The first item gets no comma, so the list is valid JSON. The refusal below is then due to
    // its size and not to a syntax error.
    for (int i = 0; i < 70000; ++i) items += i ? ",{}" : "{}";
    server.Reply(200, {}, R"({"success":true,"data":{"items":[)" + items + "]}}");
    auto [error, reward] = Run(web->RedeemCode("GEAR"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1);
    // Nothing is handed over in part: with an error set, the caller gets no reward record.
    EXPECT_FALSE(reward);
}

TEST_F(WebRequestsTest, RepliesAreDecoded) {
    // The unknown key is skipped, so the server may add fields without breaking clients that do
    // not know them.
    server.Reply(201, {}, R"({"success":true,"data":{"id":4,"trophies":120,"unknown":[1]}})");
    auto [error, car] = Run(web->BuyCar(4));
    EXPECT_FALSE(error) << "a 2xx other than 200 goes through the error step and still succeeds";
    ASSERT_TRUE(car);
    EXPECT_EQ(car->id, 4);
    EXPECT_EQ(car->trophies, 120);

    // Here data is a list rather than an object, and its order is kept: B stays second.
    server.Reply(200, {}, R"({"success":true,"data":[{"username":"A"},{"username":"B"}]})");
    auto [rankingError, ranking] = Run(web->GetPlayerTrophiesRanking(""));
    EXPECT_FALSE(rankingError);
    ASSERT_TRUE(ranking);
    ASSERT_EQ(ranking->size(), 2u);
    EXPECT_EQ((*ranking)[1].username, "B");

    server.Reply(200, {}, kNewTokens);
    auto [authError, auth] = Run(web->AuthenticateTemporary("u-1"));
    EXPECT_FALSE(authError);
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->accessToken, "token-2");
    EXPECT_EQ(auth->refreshToken, "refresh-2");
    // 2027-01-01T00:00:00Z as 100 ns ticks from year 1, marked as UTC.
    EXPECT_EQ(auth->expiresAt.raw, (1798761600LL + 62135596800LL) * 10000000LL | (1LL << 62));

    server.Reply(400, {}, R"({"success":false})");
    auto [bare, nothing] = Run(web->BuyCar(4));
    ASSERT_TRUE(bare) << "a failure without an error record is still a failure";
    // Code 0 stands for "failed, no code given". Callers must test whether an error is set, not
    // whether its code is non-zero.
    EXPECT_EQ(bare->code, 0);
}

// Deletion is judged by the HTTP status. An empty body is fine with 200 or 204, although other
// calls fail to decode one, and a 500 stays a failure even when its body says success. If the
// error body carries a code, that code is reported; otherwise it is 3.
TEST_F(WebRequestsTest, AccountDeletionSucceedsOnlyOn2xx) {
    struct Case {
        int status;
        std::string body;
        std::optional<int> code;
    };
    std::vector<Case> cases = {
        {200, "", std::nullopt},
        {204, "", std::nullopt},
        {404, R"({"success":false,"error":{"code":404,"message":"no such user"}})", 404},
        {500, "Internal error", 3},
        {500, R"({"success":true})", 3},
        {503, R"({"success":false,"error":{"code":108,"message":"maintenance"}})", 108},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.Reply(c.status, {}, c.body);
        auto error = Run(web->DeleteAccount());
        // Checked separately from the code, so a row that should succeed but fails, or the
        // reverse, is reported even though the next line then compares nothing.
        EXPECT_EQ(error.has_value(), c.code.has_value());
        if (error && c.code) EXPECT_EQ(error->code, *c.code);
    }
    // Nothing listens on this port, so the request fails before there is a status to judge, and
    // that must not pass as a deletion.
    web->baseUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    auto error = Run(web->DeleteAccount());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1);
}

TEST_F(WebRequestsTest, ConnectionFailuresAndTimeOuts) {
    web->baseUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    auto [refused, none] = Run(web->GetUser());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, 1);
    EXPECT_TRUE(refused->message.starts_with("ConnectionError: ")) << refused->message;
    // Some reason must follow the prefix, so the log says more than that the connection failed.
    EXPECT_GT(refused->message.size(), std::string("ConnectionError: ").size());

    web->baseUrl = server.Url("/");
    // Set before the call so that the hanging listener costs the test about one second.
    web->timeoutSeconds = 1;
    server.Hang();
    auto [late, nothing] = Run(web->GetUser());
    ASSERT_TRUE(late);
    EXPECT_EQ(late->code, 1);
    EXPECT_TRUE(late->message.starts_with("ConnectionError: ")) << late->message;
    // Two calls, two entries: neither failure raised a screen or gave the caller a second outcome.
    EXPECT_EQ(events, (std::vector<std::string>{"reply", "reply"})) << "nothing examined, nothing retried";
}

// Settings are the request that finds out whether the main address works. When it fails in
// Production, the client moves to the second address and repeats the request there, and it stays
// on that address afterwards.
TEST_F(WebRequestsTest, ProductionSettingsFallBackToTheSecondAddressForGood) {
    std::string down = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    web->env = WebRequestsEnvironment::Development;
    web->developmentUrl = down;
    // Changing env or an address field has no effect by itself; SetEnv copies the chosen address
    // to baseUrl.
    web->SetEnv();
    auto [devError, devSettings] = Run(web->GetSettings());
    ASSERT_TRUE(devError);
    EXPECT_EQ(devError->code, 1);
    EXPECT_EQ(web->baseUrl, down) << "only Production moves";

    web->env = WebRequestsEnvironment::Production;
    web->productionUrl = down;
    web->productionFallbackUrl = server.Url("/");
    web->SetEnv();
    server.Reply(200, {}, R"({"success":true,"data":{}})");
    events.clear();
    auto [error, settings] = Run(web->GetSettings());
    EXPECT_FALSE(error);
    EXPECT_TRUE(settings);
    EXPECT_EQ(events, std::vector<std::string>{"reply"}) << "the first failure never reaches the caller";
    // The first attempt went to the closed port and never reached this listener, so only the
    // repeated one is counted.
    EXPECT_EQ(Count("/settings"), 1);

    auto [userError, user] = Run(web->GetUser());
    EXPECT_FALSE(userError);
    EXPECT_EQ(Count("/users"), 1) << "later requests go to the second address too";

    // A second failure there is reported: the settings request goes at most twice.
    server.Reply(500, {}, R"({"success":false,"error":{"code":500,"message":"down"}})");
    // The client is already on the second address, so this failure has nowhere left to go. The
    // count rises from 1 to 2, which means no further repeat.
    auto [again, none] = Run(web->GetSettings());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, 500);
    EXPECT_EQ(Count("/settings"), 2);
}

TEST_F(WebRequestsTest, EnvironmentAddresses) {
    web->env = WebRequestsEnvironment::Local;
    web->SetEnv();
    EXPECT_EQ(web->baseUrl, WebRequests::kLocalUrl);
    web->env = WebRequestsEnvironment::Production;
    web->productionUrl = "https://game.invalid/api";
    web->SetEnv();
    // SetEnv adds the closing slash if the configured address lacks it, so the result can be
    // joined with a path directly.
    EXPECT_EQ(web->baseUrl, "https://game.invalid/api/");
    EXPECT_FALSE(web->SetEnvProductionError()) << "no second address configured";
}

// A client read from content takes over its authored fields, but only the first client is
// registered. A second one, for example from reopening a scene that contains it, keeps the running
// client and its state in place.
TEST_F(WebRequestsTest, AuthoredInContentAndRegisteredOnce) {
    Node& node = OpenScene("Menu").CreateRoot("SecondClient");
    WebRequests* second = nullptr;
    auto errors = ReadBehaviour(node,
                                R"(<WebRequests env="Production" timeoutSeconds="9" productionUrl="https://a.invalid"
                                     productionFallbackUrl="https://b.invalid/"/>)",
                                second);
    // The message is evaluated only when the check fails, and then the list is not empty, so front
    // is valid here.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->env, WebRequestsEnvironment::Production);
    EXPECT_EQ(second->timeoutSeconds, 9);
    EXPECT_EQ(WebRequests::service.Get(), web) << "the first client stays registered";
    // The reference becomes empty once its node is destroyed. It is taken before the frame because
    // the raw reference to the node cannot be used after it.
    Ref<Node> gone = &node;
    Frames(1);
    EXPECT_FALSE(gone) << "the second one removes itself";
}

// The caller goes away while its purchase is still on the way. The exchange must go on without it,
// because the refresh also replaces the stored tokens, and losing that reply would leave the old
// pair in storage.
TEST_F(WebRequestsTest, RequestsOutliveTheCallersScene) {
    server.ReplyOnce(401, {}, k106);
    server.ReplyOnce(200, {}, kNewTokens);
    server.Reply(200, {}, R"({"success":true})");
    auto& menuCaller = OpenScene("Menu").CreateRoot("Garage").Add<Caller>();
    std::optional<ServerReply<UserDataCar>> result;
    menuCaller.StartTask(Keep(web->BuyCar(5), &result, nullptr));
    OpenScene("Race"); // the caller and its task are gone; the exchange belongs to the client
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Two purchases are awaited, the refused one and the resend. Frames have to be pumped by hand
    // since no Run call does it here, and the deadline turns a lost resend into a failed check
    // instead of an endless loop.
    while (Count("/users/cars/buy") < 2 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    // The listener has seen the resend, but the client may not have handled its reply yet; these
    // frames give a wrong resumption of the caller time to show.
    Frames(2);
    EXPECT_EQ(Count("/users/cars/buy"), 2);
    EXPECT_EQ(storage->Data->auth->accessToken, "token-2");
    EXPECT_FALSE(result) << "the dropped caller is not resumed";
}

// Refreshes are not shared between requests. Two refused purchases lead to two refreshes and two
// resends, hence 2 and 4 in the counts below, and neither caller may get the other's outcome or be
// left waiting.
TEST_F(WebRequestsTest, ParallelExpiredRequestsEachRefresh) {
    server.ReplyOnce(401, {}, k106);
    server.ReplyOnce(401, {}, k106);
    // Tokens and a success both decode from this reply, so arrival order does not matter.
    server.Reply(200, {}, kNewTokens);
    // The tasks write through pointers to these locals, so the loop below waits until both are
    // filled.
    std::optional<ServerReply<UserDataCar>> a, b;
    caller->StartTask(Keep(web->BuyCar(1), &a, nullptr));
    caller->StartTask(Keep(web->BuyCar(2), &b, nullptr));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while ((!a || !b) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->error);
    EXPECT_FALSE(b->error);
    EXPECT_EQ(Count("/users/authenticate/refresh"), 2);
    EXPECT_EQ(Count("/users/cars/buy"), 4);
}

// Line breaks are removed from header values and the rest is kept and joined, so the text after a
// break stays part of the same value and cannot start a header of its own. This applies to the
// external id and to the stored token.
TEST_F(WebRequestsTest, HeaderValuesCarryNoLineBreaks) {
    web->SetSegments({"whales", "new"});
    web->SetExternalId("ext-1\r\nX-Injected: yes");
    storage->Data->auth->accessToken = "token\n-1";
    server.Reply(200, {}, R"({"success":true})");
    // GetStatus sends no token, so this call covers the common headers; the purchase further down
    // covers the Authorization value.
    EXPECT_FALSE(Run(web->GetStatus()));
    auto r = server.Requests().back();
    EXPECT_EQ(r.Values("qx-starfolk-segments"), std::vector<std::string>{"whales,new"});
    EXPECT_EQ(r.Values("qx-starfolk-external-id"), std::vector<std::string>{"ext-1X-Injected: yes"});
    EXPECT_TRUE(r.Values("X-Injected").empty());

    auto [error, car] = Run(web->BuyCar(1));
    EXPECT_EQ(server.Requests().back().Values("Authorization"), std::vector<std::string>{"token-1"});
}

// The region is ignored for pt-BR, but Chinese needs the rest of the code: Hans gives the
// simplified name and TW the traditional one. Both hyphen and underscore work as separators, and
// an empty or unlisted code gives "Unknown" rather than an empty header.
TEST(WebRequestsLanguage, DeviceCodesBecomeServerNames) {
    EXPECT_EQ(LanguageName("en"), "English");
    EXPECT_EQ(LanguageName("pt-BR"), "Portuguese");
    EXPECT_EQ(LanguageName("zh-Hans-CN"), "ChineseSimplified");
    EXPECT_EQ(LanguageName("zh_TW"), "ChineseTraditional");
    EXPECT_EQ(LanguageName(""), "Unknown");
    EXPECT_EQ(LanguageName("xx"), "Unknown");
}

} // namespace
} // namespace gf::test
