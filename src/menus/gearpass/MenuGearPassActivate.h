#pragma once
// The gear pass's activation modal: the paid track of this season for gold, as a plain pass or a plus pass
// that also brings chips. The server's purchase returns the new pass, which opens the paid track at once.
//
//   <MenuGearPassActivate subscribeRewardContainer="Panel/Art" priceGoldNormalText="Panel/Normal/Price"
//                         priceGoldPlusText="Panel/Plus/Price" chipsPlusText="Panel/Plus/Chips">
//     <subscribeRewards><item season="1" prefab="menus/gear-pass/art-season-1"/></subscribeRewards>
//   </MenuGearPassActivate>

#include "core/data/records/SettingsSeason.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"

#include <string>
#include <vector>

namespace gf {

struct MenuGearPassActivateSubscribeReward {
    int season = 0;
    std::string prefab;
    FIELDS(season, prefab)
};

struct MenuGearPassActivateData {
    std::string currency = "gold";
    /// "normal" or "plus".
    std::string type;
    int goldValue = 0;
};

class MenuGearPassActivate final : public Behaviour {
public:
    static constexpr const char* ACTIVATE_TAG = "GearPassActivate";
    static inline Ref<MenuGearPassActivate> Instance;

    Ref<Node> subscribeRewardContainer;
    std::vector<MenuGearPassActivateSubscribeReward> subscribeRewards;
    Ref<Label> priceGoldNormalText, priceGoldPlusText, chipsPlusText;
    FIELDS(subscribeRewardContainer, subscribeRewards, priceGoldNormalText, priceGoldPlusText, chipsPlusText)

    SettingsSeasonBattlePassPurchases purchases;

    void Show();
    void Close();
    void BuyNormalGold();
    void BuyPlusGold();
    void BuyBattlePassGold(const MenuGearPassActivateData& data);
    Task<> BuyBattlePass(MenuGearPassActivateData data);

    static void CloseModal() {
        if (auto* modal = Instance.Get()) modal->Close();
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool open = false;
    bool buying = false;
};

} // namespace gf
