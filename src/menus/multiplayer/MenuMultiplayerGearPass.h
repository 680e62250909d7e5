#pragma once
// The competitive hub's gear-pass bars: the chips bucket that drains over time, and the level bar whose fill
// rolls over each level the count passes.
//
//   <MenuMultiplayerChips chipsText="Free" chipsPlusLocalizeStringEvent="Plus" menuTimerScript="Timer"/>
//   <MenuMultiplayerGearPass coinsScript="Count" levelText="Level" chipsFill="Fill"/>

#include "core/data/records/UserDataSeason.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"

#include <optional>

namespace gf {

class MenuMoneyCoin;
class MenuTimer;

class MenuMultiplayerChips final : public Behaviour {
public:
    static inline Ref<MenuMultiplayerChips> Instance;

    Ref<Label> chipsText;
    Ref<LocalizedLabel> chipsPlusLocalizeStringEvent;
    Ref<MenuTimer> menuTimerScript;
    FIELDS(chipsText, chipsPlusLocalizeStringEvent, menuTimerScript)

    UserDataSeasonBattlePassBucketSettings settings;

    void PopulateChips();
    void ExpiresTime();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

/// The profile's pass as it stands: its chips, level, the level's thresholds and whether a level waits to be
/// claimed.
struct MenuGearPassState {
    int chips = 0;
    int level = 0;
    int nextLevelChips = 0;
    int previusLevelChips = 0;
    bool hasRewards = false;
    UserDataSeasonBattlePassLevelSettings levelSettings;
};

class MenuMultiplayerGearPass final : public Behaviour {
public:
    static constexpr const char* CLAIM_TAG = "ClaimGearPass";
    static constexpr const char* CHIPS_BAR_TAG = "MultiplayerBattlePassChipsBar";
    static inline Ref<MenuMultiplayerGearPass> Instance;

    Ref<MenuMoneyCoin> coinsScript;
    Ref<Label> levelText;
    Ref<Image> chipsFill;
    FIELDS(coinsScript, levelText, chipsFill)

    int level = 0;
    int prevChips = 0;
    int nextChips = 0;
    bool hasRewards = false;
    UserDataSeasonBattlePassLevelSettings levelSettings;
    bool showRewardMessage = false;

    void SetData(int chips, int level, int nextLevelChips, int previusLevelChips, bool hasRewards,
                 UserDataSeasonBattlePassLevelSettings levelSettings);
    void UdpdateAfterRace(int chips, bool hasRewards, Node* origin);
    void UdpdateAfterRescue(int chips, bool hasRewards);
    void OpenScene();
    void CloseScene();
    void OnProgressUpdate(float progress);
    /// None without a profile pass or settings.
    static std::optional<MenuGearPassState> ProfileState();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    int target = 0;
    void SetTemplate();
};

} // namespace gf
