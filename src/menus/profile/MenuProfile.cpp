/*
 * Shows one player's card, statistics and trophies per car, and handles renaming. Click and
 * OpenForeign decide whose profile it is and end in the private Setup, which passes the same
 * record to the card and, through their static references, to the statistics and car lists.
 * ExitProfile relies on the isForeign flag those two set, and a successful rename reaches the menu
 * cards through MenuUsername.
 */
#include "menus/profile/MenuProfile.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuPlayer.h"
#include "menus/hub/MenuMenus.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(MenuProfile);
GF_BEHAVIOUR(MenuProfileStatistic);
GF_BEHAVIOUR(MenuProfileCarsItem);
GF_BEHAVIOUR(MenuProfileCars);
GF_BEHAVIOUR(MenuUsername);

namespace {

void Write(const Ref<Label>& label, long long value) {
    if (auto* text = label.Get()) text->SetText(std::to_string(value));
}

} // namespace

void MenuProfile::Awake() {
    data = this;
}

void MenuProfile::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuProfile::Start() {
    if (auto* input = usernameInput.Get())
        input->onChanged.Listen(*this, [this](const std::string&) { UsernameErrorAnimation(); });
    if (auto* name = usernameText.Get()) name->literal = true;
}

int MenuProfile::NameLength(const std::string& name) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Zoé" takes four bytes
    // but counts as three.
    for (unsigned char c : name)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void MenuProfile::Setup(const UserData& user) {
    if (auto* card = playerScript.Get()) card->Setup(&user);
    if (auto* statistics = MenuProfileStatistic::data.Get()) statistics->Setup(user);
    if (auto* cars = MenuProfileCars::data.Get()) cars->Setup(user);
}

void MenuProfile::Click() {
    isForeign = false;
    foreign.reset();
    if (auto* n = inputUsernameObj.Get()) n->SetActive(true);
    if (auto* n = foreignUsernameObj.Get()) n->SetActive(false);
    const UserData* user = MenuUser();
    if (!user) return;
    if (auto* input = usernameInput.Get()) input->SetText(user->username);
    // Called directly so that the error mark fits the stored name at once, and one left from the
    // last visit is cleared.
    UsernameErrorAnimation();
    Setup(*user);
}

void MenuProfile::OpenForeign(const UserData& user) {
    isForeign = true;
    // Keeps a copy, so the profile shown does not depend on how long the caller's record lives.
    foreign = std::make_shared<UserData>(user);
    if (auto* n = inputUsernameObj.Get()) n->SetActive(false);
    if (auto* n = foreignUsernameObj.Get()) n->SetActive(true);
    if (auto* name = usernameText.Get()) {
        name->literal = true;
        name->SetText(user.username);
    }
    // The name field is hidden for a foreign profile, so its error mark is cleared here without
    // judging the field's text.
    if (usernameError) {
        usernameError = false;
        AnimatorUtilities::AnimateElement(MENU_USERNAME_ERROR_TAG, false);
    }
    Setup(*foreign);
}

void MenuProfile::ExitProfile() {
    if (isForeign) return;
    const UserData* user = MenuUser();
    auto* input = usernameInput.Get();
    if (!user || !input) return;
    const std::string& typed = input->Text();
    if (typed != user->username && NameLength(typed) >= MIN_USERNAME_LENGTH) StartTask(UpdateUsername(typed));
}

// The name is taken by value: the coroutine keeps its own copy while the request runs, whatever
// the input field does.
Task<> MenuProfile::UpdateUsername(std::string username) {
    MenuLoading::Active();
    // Starts as an error, so without a data store the cards are not redrawn as if the rename had
    // worked.
    ServerStatus error = ServerError{1, "no data store"};
    if (auto* store = DataController::data.Get()) error = co_await store->UpdateUsername(username);
    MenuLoading::Disable();
    // A refused name says nothing: the field shows the stored one at the next opening.
    if (!error)
        if (auto* names = MenuUsername::data.Get()) names->UpdateUsername();
}

void MenuProfile::UsernameErrorAnimation() {
    auto* input = usernameInput.Get();
    if (!input) return;
    bool tooShort = NameLength(input->Text()) < MIN_USERNAME_LENGTH;
    // The flag remembers which state is showing, so the animation plays only when the limit is
    // crossed: going from "ab" to "abc" clears the mark once, and further typing plays nothing.
    if (tooShort && !usernameError) {
        usernameError = true;
        AnimatorUtilities::AnimateElement(MENU_USERNAME_ERROR_TAG, true);
    } else if (!tooShort && usernameError) {
        usernameError = false;
        AnimatorUtilities::AnimateElement(MENU_USERNAME_ERROR_TAG, false);
    }
}

// Statistics.

void MenuProfileStatistic::Awake() {
    data = this;
}

void MenuProfileStatistic::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

int MenuProfileStatistic::Trophies(const UserData& user) {
    return user.rewards.trophyRoad ? user.rewards.trophyRoad->maxTrophies : user.trophies;
}

int MenuProfileStatistic::LeagueScore(const UserData& user) {
    return std::max(user.season.league.score, 0);
}

std::string MenuProfileStatistic::Damage(double damage) {
    // llround has no usable result for infinity or NaN. Halves round away from zero, so 1234.5
    // reads 1235.
    if (!std::isfinite(damage)) return "0";
    return std::to_string((long long)std::llround(damage));
}

void MenuProfileStatistic::Setup(const UserData& user) {
    Write(trophiesText, Trophies(user));
    Write(leagueScoreText, LeagueScore(user));
    const auto& s = user.statistics;
    Write(racesText, s.races);
    Write(podiumsText, s.podiums);
    Write(victoriesText, s.victories);
    Write(flipsText, s.flips);
    Write(killsText, s.kills);
    if (auto* text = damageText.Get()) text->SetText(Damage(s.damage));
}

// Trophies per car.

void MenuProfileCarsItem::SetValues(bool active, int total) {
    if (auto* n = trophyObj.Get()) n->SetActive(active);
    if (auto* n = noTrophyObj.Get()) n->SetActive(!active);
    // Without the car the number keeps its old text, since its view is hidden.
    if (active) Write(trophyNumberText, total);
}

void MenuProfileCars::Awake() {
    data = this;
}

void MenuProfileCars::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuProfileCars::Setup(const UserData& user) {
    for (auto& row : items) {
        auto* script = row.script.Get();
        if (!script) continue;
        const UserDataCar* owned = nullptr;
        // The loop runs on after a match, so the last car with the id counts. A car owned with 0
        // trophies still shows the trophy view.
        for (const auto& car : user.cars)
            if (car.id == row.id) owned = &car;
        script->SetValues(owned != nullptr, owned ? owned->trophies : 0);
    }
}

// The name on the menus' cards.

void MenuUsername::Awake() {
    data = this;
}

void MenuUsername::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuUsername::UpdateUsername() {
    for (auto& card : scripts)
        if (auto* player = card.Get()) player->UpdateUsername();
}

} // namespace gf
