#pragma once
// The day's missions as the menus show them: one row per settings mission, those whose window holds the
// present kept, shown as a short summary of the ones under way on the hub and as the full list of the gear
// pass's missions tab.
//
//   <MenuMissions/>
//   <Node name="Summary"><MenuMissionsResume/> <Node name="Card" template="..."/> ... </Node>
//   <MenuMissionsGearPass missionsPool="List/Content" TOP_POSITION="16 -16" BOTTOM_POSITION="16 -132"
//                         ITEM_SIZE="420" buttonLabelText="Tab/Count"/>

#include "core/data/records/SettingsDataMission.h"
#include "core/util/ItemsPool.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "menus/gearpass/MenuGearPass.h"

#include <vector>

namespace gf {

class MenuMissionsItem;

class MenuMissions final : public Behaviour {
public:
    static inline Ref<MenuMissions> Instance;

    std::vector<MenuGearPassMissionData> allMissions;
    std::vector<MenuGearPassMissionData> currentMissions;
    /// Milliseconds since 1970 when the rows were built.
    double now = 0;

    /// Builds the rows from the settings and the profile, once per scene load.
    void CreateMissionsData();
    const std::vector<MenuGearPassMissionData>& Missions() const { return currentMissions; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

/// The missions under way and not yet claimed, on the cards authored under it; extra cards stay hidden.
class MenuMissionsResume final : public Behaviour {
public:
    static inline Ref<MenuMissionsResume> Instance;

    /// Optional: shown only while a card is, so that no empty heading stands on the hub.
    Ref<Node> header;
    FIELDS(header)

    std::vector<Ref<MenuMissionsItem>> cards;

    void PopulateMissions(const std::vector<MenuGearPassMissionData>& missions);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Every current mission as a pooled card, two rows filled column by column; the pool bounds how many show.
class MenuMissionsGearPass final : public Behaviour {
public:
    static inline Ref<MenuMissionsGearPass> Instance;

    Vec2 TOP_POSITION{0, 0};
    Vec2 BOTTOM_POSITION{0, 0};
    float ITEM_SIZE = 0;
    float END_SIZE = 0;
    Ref<ItemsPool> missionsPool;
    Ref<Node> scrollContant;
    Ref<Label> buttonLabelText;
    FIELDS(TOP_POSITION, BOTTOM_POSITION, ITEM_SIZE, END_SIZE, missionsPool, scrollContant, buttonLabelText)

    std::vector<Ref<MenuMissionsItem>> cards;

    void PopulateMissions(const std::vector<MenuGearPassMissionData>& missions);
    void SetItemPosition(Node& obj, int index);
    /// Claimed rows "/" all rows.
    void SetButtonLabel(const std::vector<MenuGearPassMissionData>& missions);
    void CleanMissions();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf
