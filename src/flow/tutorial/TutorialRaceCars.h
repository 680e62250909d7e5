#pragma once
// The tutorial race's cars, made and moved without a race director: the player's car, grid cars that start
// behind it and race away, and four scripted enemies (three weapon targets and the boss) held at a shrinking
// distance from the player's car. The car simulation asks it, in a scene without a director, which car a
// skill shot may target and which cars a blast may hit.

#include "core/data/records/PlayerData.h"
#include "race/car/RaceCarTerrainEffect.h"

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class RaceCar;

/// On every tutorial car: a grid car that strays too far from where the race began removes itself.
class TutorialRaceBot final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    /// Zero until set; only grid cars get one.
    Vec3 mainCarPosition{0, 0, 0};
    float maxDistanceFromMainCar = 200;
    FIELDS(maxDistanceFromMainCar)

    /// The body carried by the tutorial (kinematic), the wheels spinning under their own motors.
    void SetBodyType();

protected:
    void Start() override;
    void Update() override;
};

class TutorialRaceCars final : public Behaviour {
public:
    struct EnemyCar {
        Ref<Node> carObject;
        Ref<Node> body;
        Ref<RaceCar> raceCarScript;
        Ref<TutorialRaceBot> tutorialRaceBot;
        bool isInFront = false;
        bool isInPosition = false;
        /// The body's x minus the main body's x.
        float distanceFromMain = 0;
        bool isDestroyed = false;
        bool isActive = false;
        /// Activated while still a wreck from its last defeat: it is placed once it is back.
        bool waitingRevival = false;
        float shieldOnRevival = 1;
    };

    static inline Ref<TutorialRaceCars> data;

    std::vector<Ref<Node>> gridCars;
    std::vector<EnemyCar> enemyCars;
    float distanceBetweenCarsOnGrid = 11;
    float distanceBetweenCars = 12;
    float distanceMultiplier = 1;
    float velocityEnemies = 6;
    Vec3 mainCarPosition{0, 0, 0};
    float endDistanceToDefine = 20;
    int endMaxSpeed = 100;
    float endPositionX = 0;
    float lastMainPositionX = -1000;
    int mainDeaths = 0;
    Ref<RaceCar> MainCar;
    FIELDS(distanceBetweenCarsOnGrid, distanceBetweenCars, velocityEnemies, endDistanceToDefine, endMaxSpeed)

    void AddMainCar(std::shared_ptr<PlayerData> player, const RaceGameConfigurationsCarTerrainEffect& effect,
                    Vec3 position);
    /// Every record but the last starts on the grid behind the player.
    void AddGridBotsCars(const std::vector<std::shared_ptr<PlayerData>>& bots,
                         const RaceGameConfigurationsCarTerrainEffect& effect, Vec3 position);
    /// Every record becomes a scripted enemy, waiting at `position` until it is activated.
    void AddEnemyBotsCars(const std::vector<std::shared_ptr<PlayerData>>& bots,
                          const RaceGameConfigurationsCarTerrainEffect& effect, Vec3 position);
    RaceCar& CreateCar(const std::string& carTag, Vec3 position, bool isGridCar, bool isMain);
    /// Physics layer "Car<index>" on the body and wheels, the drawing order and depth of the slot.
    static void SetLayer(RaceCar& car, int index);

    /// After 0.3 s the grid cars, then the player's car, are released.
    Task<> ActivateGridCars();
    void StartGridCars();
    void StartEnemyCars();
    void ActivateEnemyCar(int index, float distanceFromPlayerBirth, bool inFront, float shield, float multiplier);
    bool IsEnemyInPosition(int index) const;
    bool IsEnemyDestroyed(int index) const;
    /// Past the finish: keeps speed for a stretch, then brakes; true once stopped.
    bool BrakeMainCar();
    void ActivateBossSkill();
    bool IsBossOffScreen() const;

    Vec3 GetMainCarPosition() const;
    Vec3 GetGridCarPosition(int index) const;
    /// The grid car's body, null once it has gone.
    Node* GridCarBody(int index) const;
    int TotalCars() const { return int(gridCars.size()); }
    Node* GetMainCarGameObject() const;
    /// Every enemy's root (whatever its state), then the main car's.
    std::vector<Ref<Node>> ActiveCars() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetActiveCar(int index);
    void PlaceEnemy(EnemyCar& enemy);
};

} // namespace gf
