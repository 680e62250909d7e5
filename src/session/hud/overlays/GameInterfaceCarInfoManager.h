#pragma once
// The overlays that follow the cars: each opponent's off-screen arrow and name plate, and the player's
// marker. The race adds them as cars join the grid; the intro, pause, wrecks and the finish show, hide or
// remove them. The overlays are the manager's children.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

struct PlayerData;
struct RaceCarConfigurationsInterfacePosition;
struct RaceCarStatusShield;
class GameInterfaceIndicator;
class GameInterfaceMainIndicator;
class GameInterfaceNameShield;

class GameInterfaceCarInfoManager final : public Behaviour {
public:
    static inline Ref<GameInterfaceCarInfoManager> data;

    float showedTime = 0;
    /// How far outside the screen a car still gets an arrow, in screen widths or heights.
    float indicatorDistance = 1;
    std::string indicatorPrefab, bossIndicatorPrefab;
    std::string mainIndicatorPrefab;
    std::string nameShieldPrefab, bossNameShieldPrefab;
    FIELDS(showedTime, indicatorDistance, indicatorPrefab, bossIndicatorPrefab, mainIndicatorPrefab, nameShieldPrefab,
           bossNameShieldPrefab)

    std::vector<Ref<GameInterfaceIndicator>> interfaceIndicators;
    std::vector<Ref<GameInterfaceMainIndicator>> interfaceMainIndicators;
    std::vector<Ref<GameInterfaceNameShield>> interfaceNameShields;

    /// An opponent: its arrow and its plate.
    void AddCarInformation(Ref<Node> car, const PlayerData& player, RaceCarConfigurationsInterfacePosition& positions,
                           RaceCarStatusShield& shieldStatus);
    /// The player's car: its marker.
    void AddMainCarInformation(Ref<Node> car, RaceCarConfigurationsInterfacePosition& positions);
    void AddIndicator(Ref<Node> car, Ref<Node> anchor, bool isBoss);
    /// The plate shows the pilot's name and the level of the car it is built on.
    void AddNameShield(Ref<Node> car, const PlayerData& player, Ref<Node> anchor, RaceCarStatusShield& shieldStatus);
    void AddMainIndicator(Ref<Node> car, Ref<Node> anchor);

    /// Removes the arrows and plates of one car (a player who left).
    void RemoveCar(Node* car);
    /// Removes every arrow and plate; the player's marker stays.
    void RemoveCars();

    void ShowCarInfo(Node* car, bool active);
    /// Null: every player marker.
    void ShowMainCarIndicator(bool active, Node* car);
    void ShowCarsInfo(bool active);
    void ShowIndicators(bool status);
    /// The whole layer on or off (pause); back on, every plate and arrow shows again.
    void ShowAllCarInfos(bool status);

    /// On the screen's sides, the bands kept free of arrows at the bottom and the top, in canvas units.
    static constexpr float SIDE_KEEP_BELOW = 128, SIDE_KEEP_ABOVE = 136;

protected:
    void Awake() override;
    void OnDestroy() override;
    /// After the arrows have taken their places: those on one edge spread apart instead of piling up (the
    /// cars behind at the start all come in at one height).
    void LateUpdate() override;

private:
    template <class T>
    T* Create(const std::string& prefab);
};

} // namespace gf
