#pragma once
// The car's part in an online race. Each machine simulates its own cars (the player's and the bots it made)
// and shows the others' as copies moved by their owners' poses; everything else the machines must agree on
// travels as named remote calls on the car's network view: the participant that sets every copy up, hits,
// shield values, deaths, shooting, skills, turbos, hacks, burns and finish times. A receiver applies a call
// only when it came from the machine entitled to send it, once where that matters, and with sound values.

#include "engine/net/NetworkView.h"
#include "engine/scene/Behaviour.h"
#include "race/car/RaceCar.h"

#include <deque>
#include <memory>
#include <optional>

namespace gf {

class RaceCarSync;

/// The send rate a car asks for, by the distance to the nearest copy of another machine's car.
struct RaceCarSyncPerformance {
    static constexpr int DISTANCE_HIGH = 30;
    static constexpr int DISTANCE_MEDIUM = 50;
    static int GetRateValue(const std::vector<RaceCarEnemiesData>& enemies, bool isFinished);
};

/// The participant as it travels: what sets a copy up, and nothing else.
struct RaceCarSyncParticipant {
    int index = 0;
    std::string username;
    std::string carTag;
    std::vector<int32_t> level;
    std::vector<int32_t> attributes;
    std::vector<std::string> items;

    rooms::Args ToArgs() const;
    /// Null unless every field is there, of its type and length, and sound: a slot of the grid, a known
    /// car, levels and attributes from 0, styles that are plain names.
    static std::optional<RaceCarSyncParticipant> FromCall(const NetCall& call, int gridSize);
    /// The record a copy (or a bot on its owner's machine) is built from: weapon GatlingGun, damage 0.
    std::shared_ptr<PlayerData> ToPlayer() const;
    static RaceCarSyncParticipant FromPlayer(int index, const PlayerData& player);
};

class RaceCarSyncSettings {
public:
    RaceCarSyncSettings(RaceCarSync& sync) : sync(sync) {}
    /// On the owner's machine only: the participant sent once to every machine, this one included.
    void SetAndSendMyPlayerSettings(int index, RaceCar::Types type, RaceCar& car);
    void SetPlayerSettings(const NetCall& call);

private:
    RaceCarSync& sync;
};

class RaceCarSyncGame {
public:
    RaceCarSyncGame(RaceCarSync& sync) : sync(sync) {}
    // Senders.
    void HitCar(int shooterIndex, int value);
    void CarShield(float value);
    void DestroyByCar(int killerIndex);
    void DestroySuicide();
    void CarShooting(bool active);
    void CarSkill();
    void CarTurbo(float duration);
    void SendHack(float timeSeconds);
    void SendBurn();
    // Receivers.
    void SetHitCar(const NetCall& call);
    void SetCarShield(const NetCall& call);
    void DestroyCar(const NetCall& call, bool suicide);
    void ActiveCarWeapon(const NetCall& call);
    void ActiveCarSkill(const NetCall& call);
    void SetTurbo(const NetCall& call);
    void ActiveHack(const NetCall& call);
    void ActiveBurn(const NetCall& call);

private:
    RaceCarSync& sync;
    std::optional<bool> shooting;
};

class RaceCarSyncEnding {
public:
    RaceCarSyncEnding(RaceCarSync& sync) : sync(sync) {}
    void FinishCar(double raceTime);
    void AddCarFinished(const NetCall& call);

private:
    RaceCarSync& sync;
};

class RaceCarSync final : public Behaviour {
public:
    /// Copies play their owner's poses this far behind the newest, in send intervals, so that two poses
    /// always surround the shown moment even at the lowest rate.
    static constexpr float INTERPOLATION_INTERVALS = 1.5f;
    /// Beyond the newest pose a copy glides on its velocity for at most this long.
    static constexpr float MAX_EXTRAPOLATION = 0.5f;

    Ref<RaceCar> raceCarScript;
    Ref<NetworkView> PV;
    /// Main or LocalBot on the owner's machine; Enemy everywhere else.
    RaceCar::Types type = RaceCar::Types::Enemy;
    bool settingsApplied = false;
    bool finishApplied = false;

    /// The online mode's set-up of a car it just made, and the settings call's on the other machines.
    void Setup(int index, RaceCar::Types carType);
    bool IsBound() const { return bound; }

    RaceCarSyncGame& Game() { return *gameScript; }
    RaceCarSyncEnding& Ending() { return *endingScript; }
    RaceCarSyncSettings& Settings() { return *settingsScript; }

    /// The owner's machine of this car.
    bool IsMine() const { return PV && PV->IsMine(); }
    /// The call came from the machine that owns this car.
    bool FromOwner(const NetCall& call) const { return PV && call.sender == PV->ownerActor; }
    /// The car at a grid slot, null when the slot is empty.
    static RaceCar* CarAt(int index);
    /// The actor that owns the car at a grid slot; 0 when unknown.
    static int OwnerOf(int index);

    /// A copy's pose buffer, for tests and the interface.
    std::size_t BufferedPoses() const { return poses.size(); }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Bind();
    NetPose Serialize() const;
    void Deserialize(const NetPose& pose, double sentTime);

    bool bound = false;
    std::unique_ptr<RaceCarSyncSettings> settingsScript;
    std::unique_ptr<RaceCarSyncGame> gameScript;
    std::unique_ptr<RaceCarSyncEnding> endingScript;

    struct Snapshot {
        double sentTime = 0;
        NetPose pose;
    };
    std::deque<Snapshot> poses;
    /// Smoothed local time minus the owner's send time, and the owner's send interval.
    std::optional<double> clockOffset;
    double interval = 0.2;
};

} // namespace gf
