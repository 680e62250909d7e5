/*
 * Decides what each overlay shows; its place on screen comes from the follow components. The base
 * Update passes control to UpdateInfo while the car exists: the arrow copies the visibility found
 * by its follow, and the plate watches the car's shield record for changes. A plate needs
 * SetStatus and an active animator before it reacts.
 */
#include "session/hud/overlays/GameInterfaceCarInformation.h"

#include "race/car/RaceCarStatistics.h"
#include "session/hud/overlays/GameInterfaceFollow.h"

#include "engine/content/Registry.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceIndicator);
GF_BEHAVIOUR(GameInterfaceMainIndicator);
GF_BEHAVIOUR(GameInterfaceNameShield);

void GameInterfaceCarInformation::SetInfo(float seconds, Ref<Node> carBody) {
    showedTime = seconds;
    car = carBody;
}

void GameInterfaceCarInformation::Update() {
    if (car) UpdateInfo();
}

// --- Arrow ---

void GameInterfaceIndicator::SetInfo(float seconds, Ref<Node> carBody) {
    GameInterfaceCarInformation::SetInfo(seconds, carBody);
    SetActive(false);
}

void GameInterfaceIndicator::UpdateInfo() {
    // A wrecked car's anchor is switched off with its body and no longer places the arrow.
    bool shown = positionObj && positionObj->IsActiveAndEnabled() && positionObj->IsVisible();
    // Only the picture is switched. The overlay's own node belongs to SetActive, so the two states
    // do not overwrite each other.
    if (Node* image = arrow.Get(); image && image->ActiveSelf() != shown) image->SetActive(shown);
}

// --- Player marker ---

void GameInterfaceMainIndicator::SetAnimation(bool isOn) {
    if (auto* a = animator.Get(); a && a->GetBool(ACTIVE) != isOn) a->SetBool(ACTIVE, isOn);
}

// --- Name plate ---

std::string GameInterfaceNameShield::ShortName(std::string_view name) {
    // Cleaning comes first, so dropped characters do not use up the length limit.
    return Utf8::Shorten(Utf8::Clean(name), MAX_NAME_LENGTH);
}

void GameInterfaceNameShield::SetStatus(RaceCarStatusShield& shield, const std::string& name) {
    shieldStatus = &shield;
    if (auto* label = nameText.Get()) {
        label->literal = true;
        label->SetText(ShortName(name));
    }
}

void GameInterfaceNameShield::SetLevel(int level) {
    auto* label = levelText.Get();
    if (!label) return;
    label->SetText(std::to_string(level));
    // Shown levels start at 5: a car without one keeps its plate to the name.
    if (Node* chip = label->node().Parent()) chip->SetActive(level > 0);
}

void GameInterfaceNameShield::UpdateInfo() {
    Animator* a = animator.Get();
    // A change made while the plate is off is not consumed here; it raises the bar once the plate
    // is back on.
    if (!shieldStatus || !a || !a->GetBool(ACTIVE)) return;
    float current = shieldStatus->current;
    // A refill to full (a respawn) is silent.
    if (current != shieldCurrent && current == 1) shieldCurrent = 1;
    showShield -= Time::DeltaTime();
    // The remembered value starts at -1, so a first reading of 0.8 shows the bar, while a first
    // reading of 1 was already taken in silently above. Each change restarts the countdown.
    if (current != shieldCurrent) {
        a->SetBool(HP_SHOWED, true);
        if (auto* fill = pogressFill.Get()) fill->SetFillAmount(current);
        shieldCurrent = current;
        showShield = timeSeconds;
    } else if (showShield < 0) {
        a->SetBool(HP_SHOWED, false);
    }
}

void GameInterfaceNameShield::SetAnimation(bool isOn) {
    Animator* a = animator.Get();
    if (!a) return;
    if (a->GetBool(ACTIVE) != isOn) a->SetBool(ACTIVE, isOn);
    // Cleared in both directions, so a plate coming on starts without its bar.
    a->SetBool(HP_SHOWED, false);
}

} // namespace gf
