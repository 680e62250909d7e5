#pragma once
// The trophy bar of the competitive hub: the player's trophies counted towards the next trophy-road reward,
// with that reward's kind shown beside it.
//
//   <MenuPlayerReward coinsScript="Count" trophiesFill="Fill" barActived="Full" playerScript="../Player">
//     <types><item tag="chest" details="common" type="Chest"/></types>
//   </MenuPlayerReward>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace gf {

class MenuMoneyCoin;
class MenuPlayer;

struct MenuPlayerRewardType {
    std::string tag;
    std::string details;
    Ref<Node> type;
    FIELDS(tag, details, type)
};

/// The next trophy-road reward.
struct MenuRewardItemInfo {
    std::string type;
    std::string details;
    int trophies = 0;
    int previewTrophies = 0;
};

class MenuPlayerReward final : public Behaviour {
public:
    static constexpr const char* MAIN_REWARD_TAG = "MainReward";
    static inline Ref<MenuPlayerReward> data;

    Ref<MenuMoneyCoin> coinsScript;
    Ref<Image> trophiesFill;
    Ref<Node> barActived;
    Ref<Node> coinsOrigin;
    std::vector<MenuPlayerRewardType> types;
    Ref<MenuPlayer> playerScript;
    FIELDS(coinsScript, trophiesFill, barActived, coinsOrigin, types, playerScript)

    const MenuPlayerRewardType* selectType = nullptr;
    int totalMin = 0;
    int totalMax = 0;
    float currentFillAmount = -1;
    bool showed = false;

    void Show(bool value);
    /// Null: no reward ahead.
    void SetReward(const MenuRewardItemInfo* itemInfo);
    void UpdateTrophies(Node* origin);
    bool IsFinished() const;
    /// The bar's fill for a counter showing `value`.
    float FillFor(int value) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace gf
