#pragma once
// The speedometer around the player's car badge: the needle follows the motor's share of its capacity,
// the ring fills with the turbo left, and the combo counter pops on each new flip combo.

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <string>

namespace gf {

class RaceCar;

class GameInterfaceStatusSpeedometer final : public Behaviour {
public:
    static inline Ref<GameInterfaceStatusSpeedometer> data;
    static constexpr const char* TURBO_COMBO_TAG = "TurboCombo";

    /// Needle and turbo pose: number "Speed", bool "Turbo".
    Ref<Animator> animator;
    float needleVelocity = 3;
    /// The needle's arc: the engine's animator has no pose driven by a number, so "Speed" also fills it.
    Ref<Image> needleFill;
    Ref<Image> carImage, turboFill;
    Ref<Label> comboTurboText;
    FIELDS(animator, needleVelocity, needleFill, carImage, turboFill, comboTurboText)

    Ref<RaceCar> raceCarScript;
    int comboTotal = 0;
    /// The needle as shown, 0 to about 1.
    float speed = 0;

    /// Binds the car and shows its model's speedometer icon.
    void Setup(RaceCar& car);
    /// "x<size=140%>" and the combo.
    static std::string ComboText(int combo) { return "x<size=140%>" + std::to_string(combo); }
    /// Writes the combo into the counter.
    void SetTurboComboText(int combo);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetTurbo(bool turbo);
    void UpdateVelocity(RaceCar& car);
    void UpdateTurboTime(RaceCar& car, bool turbo);
};

} // namespace gf
