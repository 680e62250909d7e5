#pragma once
// The director of one race scene: the grid, the chosen track's spots, the race objects and the two race flags.
// It does not decide when the race moves on: a game mode or the stand-alone harness calls its steps in order,
//   Setup, AddCar for each car, StartCarPresentation, StartRaceCounter, COUNTER_TIME later StartRace,
// and the cars report their finish to it.

#include "race/car/RaceCarTerrainEffect.h"
#include "session/flow/RaceGameModes.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

class Animator;
class RaceCar;
struct PlayerData;

/// Authored terrain effects handed to every car.
struct RaceGameConfigurations {
    std::vector<RaceGameConfigurationsCarTerrainEffect> carTerrainEffects;
    FIELDS(carTerrainEffects)
};

class RaceGame final : public Behaviour {
public:
    /// Seconds between StartRaceCounter and StartRace, whoever drives the race.
    static constexpr float COUNTER_TIME = 3.7f;
    static constexpr int MAX_CARS = 6;
    static constexpr const char* CAR_SKILL_TAG = "CarSkill";
    static constexpr const char* CAR_ROOT_TAG = "CarRoot";
    static constexpr const char* CAR_BODY_TAG = "CarBody";
    static constexpr const char* RACE_OBJECT_TAG = "RaceObject";
    static constexpr const char* CAR_TAG = "Car";
    static constexpr const char* TERRAIN_TAG = "Terrain";
    static constexpr const char* SHOOT_LAYER = "Shoot";

    /// The director of the loaded race scene; null outside one.
    static inline Ref<RaceGame> race;
    /// The player's car object, once added; it stays until the next race's main car replaces it.
    static inline Ref<Node> mainRaceCar;

    /// Grid spacing along the start spot's direction, in units.
    float distanceBetweenCars = 8;
    RaceGameConfigurations configurations;
    FIELDS(distanceBetweenCars, configurations)

    RaceGameMode mode = RaceGameMode::None;
    MatchmakingGameMode GameMode = MatchmakingGameMode::RaceCompetitive;
    /// The title card's key: "track-" and the chosen track's name.
    std::string trackName;
    AudioClip presentationClip;
    Ref<Animator> flagGirlAnimator;
    Ref<Node> startSpot, endSpot;
    /// One slot per car; index = grid slot = the car's race index. Empty slots stay null.
    std::vector<Ref<Node>> raceCars;
    /// What auto-aim, explosions and skill shots may target.
    std::vector<Ref<Node>> raceObjects;
    bool raceStarted = false;
    bool raceFinished = false;
    /// Set by the track ambience when its modifiers turn the lights on.
    bool isLightsOn = false;
    /// The boss car's tag once it is added; "" without one.
    std::string bossCar;

    // --- The race chain ---
    void Setup(MatchmakingGameMode gameMode, RaceGameMode raceMode, int totalCars);
    void AddCar(Node& car, int index);
    /// A player who left: the car is closed as disconnected and stays in its slot.
    void RemoveCar(int index);
    void StartCarPresentation();
    void StartRaceCounter();
    /// Starts the race once; later calls do nothing.
    void StartRace();

    // --- Called from the cars ---
    /// The player's car crossed the line.
    void Finish(double raceTime);
    /// Any car crossed the line: in a story race the first other car ends it as a defeat.
    void CarFinishRace(RaceCar& car);
    /// The race clock in seconds.
    float RaceTime() const;

    void AddRaceObjects(const std::vector<Ref<Node>>& objects);
    /// The avatar of the grid car with the player's car tag, else the first car's; empty without cars.
    Sprite GetAvatar(const PlayerData& player, bool isLine) const;
    bool IsMultiplayer() const { return bool(mainRaceCar) && mode == RaceGameMode::Online; }
    /// Puts the node and every descendant on the named physics layer; a subtree tagged CarSkill keeps its own.
    static void AddDescendantsWithLayer(Node& node, std::string_view layerName);

    const std::string& TrackName() const { return trackName; }
    const AudioClip& PresentationClip() const { return presentationClip; }
    Ref<Animator> FlagGirlAnimator() const { return flagGirlAnimator; }
    const std::string& GetBossCar() const { return bossCar; }
    const std::vector<Ref<Node>>& GetCars() const { return raceCars; }
    const std::vector<Ref<Node>>& GetObjects() const { return raceObjects; }
    bool IsRaceStarted() const { return raceStarted; }
    bool IsRaceFinished() const { return raceFinished; }
    bool IsLightsOn() const { return isLightsOn; }
    Ref<Node> MainRaceCar() const { return mainRaceCar; }
    void SetLightsOn() { isLightsOn = true; }
    void SetSpots(std::string name, AudioClip clip, Ref<Animator> animator, Ref<Node> start, Ref<Node> end);
    /// Forgets the director before its scene is reloaded.
    static void CleanInstance() { race = nullptr; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task<> ActiveCars();
    void CheckForceFinishRace();
    /// The car in a slot, null when the slot is empty or its object has gone.
    RaceCar* CarAt(int index) const;

    float raceClock = 0;
};

} // namespace gf
