#pragma once
// The player's shield and ammunition bars. Both poll the car's status records every frame and redraw only
// on a change; a shield below full asks for the hit flash, a magazine that refills flashes "LockBroken".

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <string>

namespace gf {

struct RaceCarStatusShield;
struct RaceCarStatusAmmunition;

class GameInterfaceStatus final : public Behaviour {
public:
    static inline Ref<GameInterfaceStatus> data;
    static constexpr const char* LOCK_BROKEN_TAG = "LockBroken";

    /// Plays its sound when the magazine has refilled.
    Ref<Node> damageObj;
    Ref<Image> shieldPogressFill, ammunitionPogressFill;
    Ref<Label> shieldLabel, ammunitionLabel;
    Ref<ParticleSystem> effectReady;
    /// The weapon-lock sign, on while the gun cannot fire (not yet armed, or reloading an empty magazine).
    Ref<Node> lockObj;
    FIELDS(damageObj, shieldPogressFill, shieldLabel, ammunitionPogressFill, ammunitionLabel, effectReady, lockObj)

    /// The fractions last shown; -1 before the first.
    float shieldCurrent = -1, ammunitionCurrent = -1;

    /// Binds the player car's two records.
    void Setup(RaceCarStatusShield& shield, RaceCarStatusAmmunition& ammunition);
    /// A bar's fill for a fraction: the slanted ends stay clear of the plate's lip.
    static float GetFillAmount(float pct) { return pct * 0.8f + 0.1f; }
    /// "153<size=30>/200</size>": the count with its maximum in small type.
    static std::string CountText(int value, int max);

    void SetShieldLabel();
    void SetAmmunitionLabel();

protected:
    void Awake() override;
    void Update() override;

private:
    // The car's own records; the HUD lives in the race scene with the cars, so it never outlives them.
    RaceCarStatusShield* shieldStatus = nullptr;
    RaceCarStatusAmmunition* ammunitionStatus = nullptr;
};

} // namespace gf
