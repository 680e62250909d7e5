#pragma once
// The game's data in memory: the settings document, the player's profile and the part catalogue. It runs
// the data steps of start-up, and applies every confirmed server reply to the profile in place, so that the
// menus and the next race see the new state without downloading the profile again.
//
//   <DataController/>   (once, in the first scene; it stays across scene loads)

#include "core/data/DataControllerHooks.h"
#include "core/data/DataCurrencyController.h"
#include "core/data/records/CompetitiveType.h"
#include "core/data/records/RaceCarStatistics.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/SettingsData.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/records/UserData.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/net/WebRequests.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

/// A competitive result the menus have not shown yet.
struct RaceDataToUpdate {
    /// The gear pass's new chip total.
    int chips = 0;
    /// The new trophy total (trophy races).
    int trophies = 0;
    /// The new league score (league races).
    int leagueScore = 0;
};

/// What one competitive race adds to the lifetime statistics.
class DataController final : public Behaviour {
public:
    /// The registered instance; null when absent.
    static inline Ref<DataController> data;

    /// Null until the first download, and while a season rollover reloads it.
    std::shared_ptr<SettingsData> settings;
    /// Null until downloaded, and while a season rollover reloads it.
    std::shared_ptr<UserData> user;
    CarItemCatalogue carItems;

    std::string sessionId;
    std::string firebaseToken;
    std::string firebaseUserId;
    std::string starFolkUserId;

    CompetitiveType raceType = CompetitiveType::Trophy;
    std::optional<RaceDataToUpdate> raceDataToUpdate;
    std::shared_ptr<StoryRaceResult> storyRaceResult;
    /// The won stage's objective flags as they were before that race; null when none is kept.
    std::optional<std::vector<bool>> storyRaceObjectives;

    /// What the server last confirmed as the selected car, its weapon, and the part kinds changed since.
    int carSelected = 0;
    int weaponSelected = 0;
    std::vector<std::string> carChangeItems;

    bool raceTutorialCompleted = false;

    // Start-up steps, in the order the bootstrap runs them.
    void LoadUserSettings();
    Task<> LoadAnalyticsData();
    /// The caller tests whether `settings` is set; a failed download leaves an earlier document in place.
    Task<> LoadApiSettings();
    bool ValidAppVersion() const;
    /// Null on success.
    Task<ServerStatus> GetUserData();

    void CreateSessionId();
    void UpdatePlayer();
    Task<> CheckIfSeasonIsComplete(int season);
    void SeasonEnd();
    void CompleteRaceTutorial() { raceTutorialCompleted = true; }
    /// Read once: true after CompleteRaceTutorial, false afterwards.
    bool IsRaceTutorialCompleted();

    const std::shared_ptr<SettingsData>& Settings() const { return settings; }
    const std::shared_ptr<UserData>& User() const { return user; }
    const CarItemCatalogue& AllCarItems() const { return carItems; }

    // The local save.
    void SaveAuthData(std::shared_ptr<StorageAuthData> auth);
    void SaveUserId(std::optional<std::string> userId);
    void SaveProviderData(std::optional<std::string> provider, std::optional<std::string> providerId,
                          std::optional<std::string> providerCode);
    bool HasStorageData() const;
    bool HasAuthData() const;
    void CreateNewStorage();

    // Currency and cards.
    void RemoveCoin(DataCurrencyController::Origin origin, int silver, int gold);
    bool CanBuySilver(int cost) const;
    bool CanBuyGold(int cost) const;
    /// A word that is no card kind changes nothing.
    void AddCards(CardTypes cardType, int cardsTotal);
    void AddCards(std::string_view cardType, int cardsTotal);

    // Rewards.
    void ResolveRecueReward(const RescueRewardResponse& reply, DataCurrencyController::Origin origin);
    void TutorialRescue(const RescueRewardResponse& reply);
    void NewLevelRescue(const RescueRewardResponse& reply);
    void RedeemCodeRescue(const RescueRewardResponse& reply);
    /// A tile of the trophy road claimed.
    void TrophyRoadRescue(const RescueRewardTrophyRoadResponse& reply);
    void TrophyRoadRankUpRescue(const RescueRewardTrophyRoadResponse& reply);
    void SeasonLeagueRewardsRescue(const RescueRewardResponse& reply);
    void SeasonBattlePassRewardsRescue(const RescueRewardResponse& reply);
    /// type: the track, "free" or "paid".
    void SeasonBattlePassRewardRescue(const RescueRewardResponse& reply, std::string_view type);
    void ResolveBattlePass(const RescueRewardBattlePassResponse& reply);
    void ResolveBundle(const RescueRewardResponse& reply);
    void BuyStoreItem(const RescueRewardResponse& reply, int changeableId);
    void AddChangeableItem(int changeableId);
    /// chapter: from 1.
    void StoryChestRescue(int chapter, const RescueRewardResponse& reply);

    // Requests that apply their reply; a failure leaves the profile untouched.
    Task<ServerStatus> UpdateUsername(std::string username);
    Task<ServerStatus> GetCarItems(int carId);
    /// The new part, null on failure.
    Task<ServerReply<CarItemRewardResponse>> BuyCarItem(int carId, int carItemId, std::string costType, int costValue);
    Task<ServerStatus> UpgradeCarItem(int carId, int carItemId, std::string costType, int costValue);
    Task<ServerReply<RescueRewardTrophyRoadResponse>> RecuseRewardTrophyRoad();
    Task<ServerReply<RescueRewardTvResponse>> RecuseRewardDailyWatched();
    Task<ServerReply<RescueRewardResponse>> RecuseRewardDailyRewards(bool isDouble);
    Task<ServerReply<RescueRewardResponse>> RecuseFreeChest();

    // Cars, weapons and parts.
    void BuyCar(const UserDataCar& userCar, int cost, std::string_view costType, bool selectNewCar);
    void BuyCarWeapon(const UserDataCarWeapon& carWeapon, int cost, std::string_view costType);
    void UpgradeCar(int carId, UserDataCarLevel newLevel, int cost, CardTypes cardType, int cardsTotal);
    void UpgradeCarWeapon(int carId, int weaponId, UserDataCarWeaponLevel newLevel, int cost, int cardsTotal);
    void UpdateCar(int carId);
    void UpdateCarWeapon(int carWeaponId);
    void ChangeCarItem(int carId, std::string_view type, std::optional<UserDataCarItem> itemData);
    void CleanCarItems(int carId);
    Task<ServerStatus> UpdateCarItems();
    void UpdateAlreadyBought();
    void UpdateRegion(std::string region);
    void ResetDailyWatched();
    int GetUserMissionValue(int id) const;
    void UpdateUserMissions(const UserDataMissions& userMissions);
    /// The owned car of an id, or null.
    UserDataCar* FindCar(int carId);

    // Competitive results.
    void UpdateRaceResult(CompetitiveType type, const RaceResultResponse* raceResult);
    void AddRaceUserChips(int chips);
    bool HasRaceData() const { return raceDataToUpdate.has_value(); }
    int GetRaceTrophies() const { return raceDataToUpdate ? raceDataToUpdate->trophies : 0; }
    int GetRaceLeagueScore() const { return raceDataToUpdate ? raceDataToUpdate->leagueScore : 0; }
    int GetRaceChips() const { return raceDataToUpdate ? raceDataToUpdate->chips : 0; }
    void UpdateDataFromRace();
    void UpdateRaceUserStatistics(int position, const RaceCarStatistics& carStatistiscs);

    // Story results.
    void UpdateStoryRaceVictoryResult(std::shared_ptr<StoryRaceResult> raceResult);
    void UpdateStoryDoubleReward(const StoryRaceDoubleRewardResult& reply);
    void UpdateStoryRaceGas(std::shared_ptr<UserDataStoryGas> raceResultGas);
    void UpdateDataFromStoryRace();
    void ResetBeforeRaceObjectives() { storyRaceObjectives.reset(); }

    /// Drains the gear-pass chip bucket by the whole intervals elapsed since its last drain.
    void UpdateBucket();
    void UpdateBucket(DateTime now);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PayPrice(std::string_view costType, int cost, DataCurrencyController::Origin origin);
    const SettingsDataCarWeapon* SettingsWeapon(int id) const;
};

} // namespace gf
