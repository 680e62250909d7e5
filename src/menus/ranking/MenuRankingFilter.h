#pragma once
// The ranking's filter bar: the category (player trophies, one car's trophies, one track's best times), the car or
// track in a sub-menu that slides in, and the scope (global or the player's region; times are global only). Every
// choice loads its list on the ranking; one mark per group shows what is chosen.
//
//   <MenuRankingFilter trophiesButton="Trophies/Mark" pilotsButton="Cars/Mark" tracksButton="Tracks/Mark"
//                      globalButton="Global/Mark" localButton="Local/Mark">
//     <cars><item tag="1" button="Pilots/Eleanor/Mark"/></cars>
//     <scenes><item tag="DesertTown-Highway9" button="Tracks/Highway9/Mark"/></scenes>
//   </MenuRankingFilter>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <string>
#include <vector>

namespace gf {

struct MenuRankingOption {
    /// The car id, or the track as scene + "-" + track.
    std::string tag;
    Ref<Node> button;
    FIELDS(tag, button)
};

class MenuRankingFilter final : public Behaviour {
public:
    static constexpr const char* RANKING_PLAYER_TROPHIES = "player-trophies";
    static constexpr const char* RANKING_CAR_TROPHIES = "car-trophies";
    static constexpr const char* RANKING_RACE_TIMING = "race-timing";
    static constexpr const char* RANKING_CONFIRM_TAG = "RankingConfirm";
    static constexpr const char* RANKING_CARS_TAG = "RankingPilots";
    static constexpr const char* RANKING_SCENES_TAG = "RankingTracks";
    static constexpr float MARK_SECONDS = 0.3f;
    static inline Ref<MenuRankingFilter> Instance;

    Ref<Node> trophiesButton, pilotsButton, tracksButton;
    /// The local button itself is the parent of its mark.
    Ref<Node> globalButton, localButton;
    std::vector<MenuRankingOption> cars;
    std::vector<MenuRankingOption> scenes;
    FIELDS(trophiesButton, pilotsButton, tracksButton, globalButton, localButton, cars, scenes)

    Ref<Node> currentCategoryConfirm, currentRegionConfirm, currentSceneConfirm, currentCarConfirm;
    bool regionEnable = true;
    std::string category;
    std::string extra;

    void Open() { SelectCategory(RANKING_PLAYER_TROPHIES); }
    void Close() { SelectCategory(""); }
    void SelectCategory(const std::string& name);
    void SelectGlobal();
    void SelectLocal();
    void SetCar(const std::string& carId);
    void SetScene(const std::string& sceneName);
    void SelectCategoryButton(const Ref<Node>& mark);
    void SelectRegionButton(const Ref<Node>& mark);
    void SelectSceneButton(const Ref<Node>& mark);
    void SelectCarButton(const Ref<Node>& mark);
    void SetRegion(bool active);
    void CloseSubMenu();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Slides a sub-menu in, unless its category has been left meanwhile.
    Task<> OpenSubMenu(std::string tag, std::string forCategory);
    /// `group` is the group's current mark: a mark chosen over again before this one showed is not shown.
    Task<> SelectButton(Ref<Node> mark, Ref<Node> current, Ref<Node>* group);
    static Ref<Node> MarkOf(const std::vector<MenuRankingOption>& options, const std::string& tag);

    int choices = 0;
};

/// A button of the filter bar: a category with its name, a car or a track with its tag, or a scope.
///   <MenuRankingFilterButton kind="Car" tag="3"/>   <Button click="MenuRankingFilterButton.Click"/>
class MenuRankingFilterButton final : public Behaviour {
public:
    enum class Kind { Category, Car, Scene, Global, Local };
    Kind kind = Kind::Category;
    std::string tag;
    FIELDS(kind, tag)

    void Click();
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuRankingFilterButton::Kind, Category, Car, Scene, Global, Local);
