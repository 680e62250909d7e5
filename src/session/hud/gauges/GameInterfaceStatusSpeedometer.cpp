/*
 * Drives the needle, the turbo ring and the combo counter from the player's car. Update binds the
 * car through Setup once the race has one, then reads its motor: the turbo flag goes to the
 * animator, the needle moves only outside turbo, and UpdateTurboTime handles ring and counter. The
 * members speed and comboTotal hold what was last shown, so the needle eases on from there and the
 * counter changes only with a new value.
 */
#include "session/hud/gauges/GameInterfaceStatusSpeedometer.h"

#include "core/data/records/SettingsTags.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/SpritesIcons.h"
#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"

#include <cctype>
#include <optional>

namespace gf {

GF_BEHAVIOUR(GameInterfaceStatusSpeedometer);

// Walks the enum's names and returns the index of the match as the value, which needs the names
// listed in value order from 0. No match gives nullopt, and Setup then hides the picture.
static std::optional<Car> ParseCarIgnoringCase(const std::string& tag) {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        // tolower is undefined for negative char values, hence the casts.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
        return true;
    };
    int i = 0;
    for (const char* name : EnumNames<Car>::names) {
        if (same(name, tag)) return Car(i);
        ++i;
    }
    return std::nullopt;
}

void GameInterfaceStatusSpeedometer::Awake() {
    data = this;
}

void GameInterfaceStatusSpeedometer::Start() {
    SetTurboComboText(comboTotal);
    if (auto* fill = turboFill.Get()) fill->SetFillAmount(0);
}

void GameInterfaceStatusSpeedometer::Setup(RaceCar& car) {
    raceCarScript = &car;
    auto* image = carImage.Get();
    if (!image) return;
    Sprite icon;
    if (auto model = ParseCarIgnoringCase(car.Settings().tag))
        if (auto* icons = SpritesCarSpeedometerIcons::data) icon = icons->GetSprite(*model);
    // A model without an icon shows no picture.
    image->sprite = icon;
    image->node().SetActive(bool(icon));
}

void GameInterfaceStatusSpeedometer::Update() {
    if (!raceCarScript)
        if (Node* main = RaceGame::mainRaceCar.Get())
            if (auto* car = main->Get<RaceCar>()) Setup(*car);
    auto* car = raceCarScript.Get();
    if (!car) return;
    bool turbo = car->MotorIsTurbo();
    SetTurbo(turbo);
    if (!turbo) UpdateVelocity(*car);
    UpdateTurboTime(*car, turbo);
}

void GameInterfaceStatusSpeedometer::SetTurbo(bool turbo) {
    if (auto* pose = animator.Get(); pose && pose->GetBool("Turbo") != turbo) pose->SetBool("Turbo", turbo);
}

void GameInterfaceStatusSpeedometer::UpdateVelocity(RaceCar& car) {
    // Moves a share of the gap: 0.02 seconds at the default 3 covers 6%, so from 0 towards 1 the
    // needle reaches 0.06.
    speed = Lerp(speed, car.MotorGetMotorPctCapacity(), Time::DeltaTime() * needleVelocity);
    if (auto* pose = animator.Get()) pose->SetFloat("Speed", speed);
    if (auto* arc = needleFill.Get()) arc->SetFillAmount(speed);
}

void GameInterfaceStatusSpeedometer::UpdateTurboTime(RaceCar& car, bool turbo) {
    auto* fill = turboFill.Get();
    // After turbo ends, updates go on until the ring reads 0 and the combo is 0, so both are drawn
    // down to empty.
    if (!turbo && (!fill || fill->fillAmount == 0) && comboTotal == 0) return;
    if (fill) fill->SetFillAmount(car.MotorGetTurboPctDuration());
    int combo = car.MotorTurboCombo();
    if (combo == comboTotal) return;
    comboTotal = combo;
    // A combo that ends takes its counter away again; a new one pops it back in.
    AnimatorUtilities::AnimateElement(TURBO_COMBO_TAG, combo != 0);
    SetTurboComboText(combo);
}

void GameInterfaceStatusSpeedometer::SetTurboComboText(int combo) {
    if (auto* text = comboTurboText.Get()) text->SetText(ComboText(combo));
}

} // namespace gf
