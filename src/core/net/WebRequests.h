#pragma once
// The one client of the game's own server. Every operation is a task that sends one request and returns
// its outcome; nothing is sent until the task runs:
//
//   auto [error, car] = co_await WebRequests::service->BuyCar(id);
//   if (!error) ...
//
// The client keeps no game data. It reads the tokens from the local save and writes a refreshed pair
// back; every reply goes to the caller. A reply whose status is not 200 runs the error step: code 106
// refreshes the tokens and resends, 108 and 523 raise the maintenance and hack-alert screens through
// the hooks below before the caller sees the error.
//
//   <WebRequests env="Production" productionUrl="https://..." productionFallbackUrl="https://..."/>

#include "core/data/records/RaceInfoResponse.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/RankingPlayerData.h"
#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/ServerError.h"
#include "core/data/records/SettingsData.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/records/UserData.h"
#include "core/data/records/UserDataCar.h"
#include "core/data/records/UserDataSeason.h"
#include "core/data/records/UserDataStory.h"
#include "core/data/records/UserRegistrationResponse.h"
#include "core/data/records/WebRequestsResponse.h"
#include "core/storage/StorageData.h"
#include "engine/content/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Behaviour.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

/// How form fields spell numbers and switches.
namespace WebRequestsForm {
inline std::string Number(long long n) {
    return std::to_string(n);
}
inline const char* Word(bool b) {
    return b ? "true" : "false";
}
} // namespace WebRequestsForm

enum class WebRequestsEnvironment { Local, Development, Production };

/// The outcome of an operation: no error on success. The data is handed over on failure too, when the
/// reply carried any; callers read it only without an error.
template <class T>
struct ServerReply {
    std::optional<ServerError> error;
    std::shared_ptr<T> data;
};

/// The outcome of an operation that reads no reply data: none on success.
using ServerStatus = std::optional<ServerError>;

class WebRequests final : public Behaviour {
public:
    /// The registered instance; null when absent.
    static inline Ref<WebRequests> service;

    WebRequestsEnvironment env = WebRequestsEnvironment::Local;
    /// Time-out of every request, connection included.
    int timeoutSeconds = 15;
    /// Where Development and Production live, each ending in "/". No host is built in: a build that talks
    /// to those servers names them in its content.
    std::string developmentUrl;
    std::string productionUrl;
    /// Where the settings request goes once Production has failed it.
    std::string productionFallbackUrl;
    /// An outside address that answers when the device is online.
    std::string probeUrl = "https://example.com/";
    FIELDS(env, timeoutSeconds, developmentUrl, productionUrl, productionFallbackUrl, probeUrl)

    /// The address every path is appended to, ending in "/".
    std::string baseUrl;
    /// The player's audience segments at the publisher's services, joined with ","; empty until set.
    std::string segments;
    /// The player's user id at the publisher's services; empty until set.
    std::string externalId;

    /// Started (not awaited) before the caller receives a 108 or 523 error. The screens connect here.
    static inline std::function<void()> maintenanceScreen;
    static inline std::function<void()> hackAlertScreen;

    /// How many token refreshes one operation may start; a server answering 106 to every resend (or to the
    /// refresh itself) then leaves the caller with the last 106 error.
    static constexpr int kMaxRefreshes = 2;
    /// Where Local points when the game was started without a server address.
    static constexpr const char* kLocalUrl = "http://localhost:3333/";

    /// Sets baseUrl from env; runs at creation.
    void SetEnv();
    /// Moves a Production client to the fallback address; false when it is not Production or already there.
    bool SetEnvProductionError();
    void SetSegments(const std::vector<std::string>& names);
    void SetExternalId(std::string id) { externalId = std::move(id); }
    /// The stored access token; empty without a save or a sign-in.
    static std::string AccessToken();

    // Transport.
    Task<ServerStatus> GetStatus();
    Task<ServerReply<StorageAuthData>> RefreshToken();
    /// True when a plain request to the outside address failed to connect.
    Task<bool> TestOtherServer();

    // Account, settings and profile.
    Task<ServerReply<SettingsData>> GetSettings();
    Task<ServerReply<UserData>> GetUser();
    Task<ServerReply<UserRegistrationResponse>> Registration(std::string username);
    Task<ServerReply<StorageAuthData>> AuthenticateTemporary(std::string userId);
    Task<ServerReply<StorageAuthData>> AuthenticateFakeProvider(std::string code);
    Task<ServerReply<StorageAuthData>> AuthenticateGoogleProvider(std::string code);
    Task<ServerReply<StorageAuthData>> AuthenticateAppleProvider(std::string code, std::string username);
    Task<ServerReply<StorageAuthData>> AuthenticateComplete(std::string email, std::string password);
    Task<ServerReply<UserProviderSync>> AuthenticateSyncProvider(std::string type, std::string code);
    Task<ServerStatus> ForgotPassword(std::string email);
    Task<ServerStatus> ResetPassword(std::string email, std::string hash, std::string password);
    Task<ServerReply<ServerSuccess>> CompleteRegistration(std::string email, std::string password);
    Task<ServerReply<ServerSuccess>> UpdateUsername(std::string username);
    Task<ServerReply<ServerSuccess>> UpdateUserRegion(std::string region);
    Task<ServerReply<RescueRewardResponse>> RedeemCode(std::string code);
    /// The comment goes only when it is not empty.
    Task<ServerReply<ServerSuccess>> SendFeedback(int rating, std::string comment);
    Task<ServerReply<UserData>> GetUserForeignProfile(std::string userId);
    /// Succeeds only on a 2xx status; the caller then wipes the save, so nothing else may read as success.
    Task<ServerStatus> DeleteAccount();
    Task<ServerReply<RescueRewardResponse>> TutorialRaceComplete();

    // Cars, economy and rewards.
    Task<ServerReply<UserDataCar>> BuyCar(int carId);
    Task<ServerReply<CarWeaponRewardResponse>> BuyCarWeapon(int carId, int weaponId);
    /// carType: the lower-case upgrade kind ("shield", "motor", ...).
    Task<ServerReply<UserDataCar>> UpgradeCar(int carId, std::string carType);
    Task<ServerReply<UserDataCar>> UpgradeCarFree(int carId, std::string carType);
    Task<ServerReply<UserDataCarWeapon>> UpgradeCarWeapon(int carId, int weaponId);
    Task<ServerReply<RescueRewardResponse>> BuyCarItem(int carId, int carItemId);
    Task<ServerReply<RescueRewardResponse>> UpgradeCarItem(int carId, int carItemId);
    Task<ServerReply<UserDataCarAllItems>> GetCarItems(int carId);
    /// Saves the car choice: the listed part kinds of `items` (when given), the weapon (when above 0), the car
    /// and whether it becomes the selected one.
    Task<ServerReply<ServerSuccess>> UpdateCarItems(int carId, bool selected, int weaponId,
                                                    std::optional<UserDataCarCurrentItems> items,
                                                    std::vector<std::string> itemTypes);
    Task<ServerReply<RescueRewardResponse>> OpenFreeChest();
    Task<ServerReply<RescueRewardTrophyRoadResponse>> RecuseRewardTrophyRoad();
    Task<ServerReply<RescueRewardTrophyRoadResponse>> RecuseNewTrophyRoadRankUpReward();
    Task<ServerReply<RescueRewardTvResponse>> RecuseRewardTv();
    Task<ServerReply<RescueRewardResponse>> RecuseRewardDailyRewards(bool isDouble);
    Task<ServerReply<RescueRewardResponse>> RecuseNewLevelReward();
    Task<ServerReply<RescueRewardResponse>> SeasonLeagueRewards();
    /// type: the gear-pass track, "free" or "paid".
    Task<ServerReply<RescueRewardResponse>> SeasonBattlePassReward(std::string type);
    Task<ServerReply<RescueRewardResponse>> SeasonBattlePassRewards();
    Task<ServerReply<RescueRewardResponse>> BuyItem(int itemId);
    Task<ServerReply<RescueRewardBattlePassResponse>> BuySeasonBattlePass(std::string currency, std::string type);
    Task<ServerReply<RescueRewardResponse>> BuyBundle(int bundleId);
    Task<ServerReply<RescueRewardResponse>> BuyBundle(std::string storeId);

    // Races, story and rankings.
    /// gameMode: "league" or "trophy".
    Task<ServerReply<RaceInfoResponse>> StartRace(std::string gameMode);
    Task<ServerReply<UserDataCar>> JoinRace(int raceId);
    /// Reports the player's final position and race statistics: the race time goes in whole milliseconds,
    /// the fraction cut off.
    template <class Statistics>
    Task<ServerReply<RaceResultResponse>> FinishedRace(int raceId, int position, const Statistics& statistics) {
        return FinishedRace(
            raceId, position,
            RaceReport{static_cast<long long>(std::trunc(double(statistics.raceTime) * 1000.0)),
                       static_cast<long long>(statistics.flips), static_cast<long long>(statistics.damage),
                       static_cast<long long>(statistics.kills), static_cast<long long>(statistics.deaths)});
    }
    struct RaceReport {
        long long timeMilliseconds = 0, flips = 0, damage = 0, kills = 0, deaths = 0;
    };
    Task<ServerReply<RaceResultResponse>> FinishedRace(int raceId, int position, RaceReport report);
    Task<ServerReply<UserDataSeasonBattlePass>> DoubleChipsRace(int raceId);
    Task<ServerReply<ServerSuccess>> CancelRace(int raceId);
    /// loseTrophies: the player gave the race up.
    Task<ServerReply<RaceResultResponse>> DisconnectRace(int raceId, bool loseTrophies);
    Task<ServerReply<StoryRaceResult>> StoryVictoryRace(int chapter, int stage, bool objective1, bool objective2);
    Task<ServerReply<StoryRaceResult>> StoryDefeatRace(int chapter, int stage);
    Task<ServerReply<StoryRaceDoubleRewardResult>> StoryRaceDoubleReward();
    Task<ServerReply<UserDataStoryGas>> StoryGasBonus(int chapter, int stage);
    Task<ServerReply<UserDataStoryGas>> StoryGasAdd();
    Task<ServerReply<RescueRewardResponse>> StoryOpenChest(int chapter);
    /// An empty region asks for the global list.
    Task<ServerReply<std::vector<RankingPlayerData>>> GetPlayerTrophiesRanking(std::string region);
    Task<ServerReply<std::vector<RankingPlayerData>>> GetCarTrophiesRanking(std::string carId, std::string region);
    Task<ServerReply<std::vector<RankingPlayerData>>> GetRaceTimingRanking(std::string sceneName);
    Task<ServerReply<RankingCarItemsResponse>> GetRankingCarItems(std::string userId, int carId);

    /// What came back from one request, after the error step: the text handed to the decoder and, for a
    /// text that does not decode, the transport's outcome number and error text.
    struct Reply {
        std::string text;
        int outcome = 1;
        std::string transportError;
    };

    struct StatusEnvelope {
        bool success = false;
        std::optional<ServerError> error;
        FIELDS(success, error)
    };

    /// Null when isSuccess, otherwise the error (an empty one when the failure came without it).
    static std::optional<ServerError> GetError(bool isSuccess, const std::optional<ServerError>& error);
    /// The reply as an envelope with error data; a text that does not decode gives a failure carrying the
    /// transport outcome and error text.
    static WebRequestsResponse<ServerError> GetErrorResponse(const Reply& reply);

    /// Decodes a reply text as an envelope of T.
    template <class T>
    static ServerReply<T> Decode(const Reply& reply) {
        std::string why;
        if constexpr (std::is_same_v<T, ServerSuccess>) {
            // Nothing is read of the data, so whatever the server puts there cannot fail the reply.
            StatusEnvelope envelope;
            if (reply.text.empty() || !ReadJson(reply.text, envelope, why))
                return {ServerError{reply.outcome, reply.transportError}, nullptr};
            return {GetError(envelope.success, envelope.error), std::make_shared<ServerSuccess>()};
        } else {
            WebRequestsResponse<T> envelope;
            if (reply.text.empty() || !ReadJson(reply.text, envelope, why))
                return {ServerError{reply.outcome, reply.transportError}, nullptr};
            return {GetError(envelope.success, envelope.error), envelope.data};
        }
    }

protected:
    void Awake() override;
    void Start() override;

private:
    enum class Kind { Get, GetAuth, Post, PostAuth, PostAuthJson, DeleteAuth };

    /// Builds the request of one kind to baseUrl + path.
    HttpRequest Make(Kind kind, const std::string& path, const QueryFields& form = {}, std::string json = {});
    /// Sends it through the client-owned sending step and waits for the reply text.
    Task<Reply> Exchange(HttpRequest request, bool readsBody = true);
    Task<> Deliver(HttpRequest request, bool readsBody, Pending<Reply> done);
    /// The sending step: common headers, the time-out, the exchange, then the error step for a status
    /// other than 200.
    Task<Reply> Request(HttpRequest request, bool readsBody, int refreshes);
    /// Acts on the special codes of a reply whose status is not 200.
    Task<Reply> RequestError(HttpRequest request, bool readsBody, Reply reply, int refreshes);
    Task<ServerReply<StorageAuthData>> Refresh(int refreshes);

    template <class T>
    Task<ServerReply<T>> Call(HttpRequest request) {
        Reply reply = co_await Exchange(std::move(request));
        co_return Decode<T>(reply);
    }
    Task<ServerReply<StorageAuthData>> CallAuth(HttpRequest request);
    Task<ServerStatus> CallStatus(HttpRequest request, bool readsBody = true);

    void AddCommonHeaders(HttpRequest& request) const;
};

/// The query value as it may stand in an address.
std::string QueryValue(std::string_view value);
/// The device's language as the server names it ("English", "ChineseSimplified"); "Unknown" when unknown.
std::string LanguageName(std::string_view code);
/// A header value with CR and LF taken out, so that no value can add a header of its own.
std::string HeaderSafe(std::string_view value);

} // namespace gf

GF_ENUM_NAMES(gf::WebRequestsEnvironment, Local, Development, Production);
