#pragma once
// A bot's race-long extras. A story boss drives faster than its level from the start, and a rubber band
// keeps it just ahead of the other bots: much faster while any of them leads it, back to its own speed once
// it is far enough ahead. The player's car and remote cars never count.

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;

class RaceCarBot final : public Behaviour {
public:
    enum class MultiplierType { OFF = 0, NORMAL = 1, TURBO = 2 };

    /// On the parent of the body object this behaviour sits on.
    Ref<RaceCar> raceCarScript;
    Ref<Node> carTransform;
    /// While the boss is behind.
    float bossFirstMultiplier = 1.7f;
    /// From the start, and while the boss leads by less than the target.
    float bossMultiplier = 1.3f;
    /// World units of lead the boss aims for.
    float bossBaseAdvantageDistance = 70;
    /// More lead per motor level.
    float bossLevelAdvantageDistance = 0;
    bool activeBoss = false;
    MultiplierType multiplierType = MultiplierType::OFF;

    void StartRace();
    /// The boss's lead over the foremost other bot is below the target.
    void BossMultiplierSet(float minDistance);
    void BossMultiplierOff();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool IsBoss() const;
    bool wasDestroyed = false;
    /// The smallest lead over the other bots this machine simulates; target + 1 when there is none.
    float Lead(float target) const;
};

} // namespace gf
