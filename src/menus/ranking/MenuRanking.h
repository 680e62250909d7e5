#pragma once
// The ranking screen: leaderboards of the game server by trophies, by one car's trophies and by best time on one
// track, global or regional. Lists are kept for the menu visit, the player's own row stands above the list, the
// rows come 30 at a time as the list scrolls, and a tapped row shows that player's car and badge.
//
//   <MenuRanking poolScript="List/Content" scrollView="List" playerBadgeScript="Badge/Rank" itemHeigh="72"
//                unselectedColor="#252833" selectedColor="#b0490c" userColor="#3f6896"/>
//   <MenuRankingPlayer usernameText="Name" positionLocalizeStringEvent="Place" unrankedText="Unranked" .../>

#include "core/data/records/RankingPlayerData.h"
#include "core/data/records/UserData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "menus/ranking/MenuRankingPlayerItem.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class ItemsPool;
class LocalizedLabel;
class PlayerBadge;

using MenuRankingRows = std::vector<RankingPlayerData>;

/// The player's own row above the list.
class MenuRankingPlayer final : public Behaviour {
public:
    static inline Ref<MenuRankingPlayer> data;

    Ref<LocalizedLabel> positionLocalizeStringEvent;
    Ref<Node> unrankedText;
    Ref<Label> usernameText;
    Ref<Node> trophiesObj;
    Ref<Label> trophiesText;
    Ref<Node> timeObj;
    Ref<Label> timeText;
    Ref<Image> avatarImage;
    FIELDS(positionLocalizeStringEvent, unrankedText, usernameText, trophiesObj, trophiesText, timeObj, timeText,
           avatarImage)

    void SetPlayerData(const std::string& username);
    /// Both score views hidden, unranked, then the score and the car's avatar.
    void SetData(MenuRankingScoreType type, const std::string& score, int carId);
    /// 0 or less: unranked.
    void SetPosition(int position);
    void SetScore(MenuRankingScoreType type, const std::string& score);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MenuRanking final : public Behaviour {
public:
    using ScoreType = MenuRankingScoreType;
    static constexpr const char* RANKING_LIST_TAG = "RankingList";
    static constexpr const char* RANKING_BADGE_TAG = "RankingBadge";
    static constexpr int LOAD_PER_PAGE = 30;
    static inline Ref<MenuRanking> data;

    Color unselectedColor{0.145f, 0.157f, 0.2f, 1};
    Color selectedColor{0.69f, 0.286f, 0.047f, 1};
    Color userColor{0.247f, 0.408f, 0.588f, 1};
    /// Its node is the list's content.
    Ref<ItemsPool> poolScript;
    Ref<ScrollView> scrollView;
    float itemHeigh = 120;
    Ref<PlayerBadge> playerBadgeScript;
    FIELDS(unselectedColor, selectedColor, userColor, poolScript, scrollView, itemHeigh, playerBadgeScript)

    /// Downloaded lists by key, for the menu visit; an empty value marks a failed download.
    std::map<std::string, std::optional<MenuRankingRows>> rankings;
    std::string category;
    std::string rankingKey;
    std::vector<Ref<MenuRankingPlayerItem>> itemsObj;
    std::string userId;
    std::string region;
    int page = 0;
    bool pageDetectTrigger = false;
    Ref<MenuRankingPlayerItem> itemScriptSeleceted;
    bool firstCar = true;
    /// The list's content (the pool's rectangle), taken when the screen starts.
    Ref<RectTransform> contentRectTransform;

    /// "category:global" or "category:REGION", then ":option" when there is one.
    static std::string RankingKey(const std::string& category, const std::string& scope, const std::string& extra);
    /// Milliseconds as "mm:ss.fff".
    static std::string FormatTime(int milliseconds);
    /// The places of rows `first` to `end - 1`: equal score texts share the place of the first of them, and the
    /// memory of the last score starts afresh at `first`.
    static std::vector<int> Places(const std::vector<std::string>& scores, size_t first, size_t end);

    void OpenScene();
    void CloseScene(bool resetCar);
    void ResetCar();
    void LoadRanking(const std::string& category, bool isGlobal, const std::string& extra);
    bool NeedRequest() const;
    void ClickItem(MenuRankingPlayerItem& row);
    void ClickProfile();
    bool IsInRanking() const { return bool(itemScriptSeleceted); }
    void CreateItems(const MenuRankingRows* rows);
    void CreateItemsPage(const MenuRankingRows* rows);
    void CleanObjects();
    std::string GetItemScore(const RankingPlayerData& row) const;
    ScoreType GetScoreType() const;
    /// The cached list of the key shown; null when none is cached or its download failed.
    const MenuRankingRows* CurrentRows() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    Task<> StartRanking();
    Task<> LoadPlayerTrophiesRanking(std::string region);
    Task<> LoadCarTrophiesRanking(std::string carId, std::string region, bool first);
    Task<> LoadRaceTimingRanking(std::string sceneName);
    /// Downloads the list of `key` (when it is still wanted) and stores it under that key.
    Task<> Download(std::string key, std::string category, std::string region, std::string extra);
    Task<> RefreshRanking(std::string key);
    Task<> LoadRankingLines(std::string key);
    Task<> RemoveObjects();
    Task<> LoadCar(Ref<MenuRankingPlayerItem> row);
    Task<> LoadUserProfile(std::string userId);
    void SetBadge(const MenuRankingPlayerItem& row);
    RectTransform* Content();

    /// Counts screen openings, so that a delayed step of an earlier visit knows it is stale.
    int visit = 0;
    bool open = false;
};

} // namespace gf
