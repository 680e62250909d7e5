/*
 * Decides whether to ask for a rating, keeps the chosen number of stars and sends the answer on.
 * ShowFeedback opens the prompt and a task lights the default stars once the tween has ended;
 * after that each star's Click changes the count through the static data reference. Rate then
 * either opens the comment box or sends at once. A stand-alone race shows the same prompt but
 * sends nothing and opens no store page.
 */
#include "session/end/GameInterfaceEndGameFeedback.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/util/WebAddress.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEnding.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameFeedback);
GF_OPERATION(GameInterfaceEndGameFeedback, Rate);
GF_OPERATION(GameInterfaceEndGameFeedback, SendFeedback);
GF_OPERATION(GameInterfaceEndGameFeedback, Close);
GF_OPERATION(GameInterfaceEndGameFeedback, SendComment);
GF_BEHAVIOUR(GameInterfaceEndGameFeedbackStart);
GF_OPERATION(GameInterfaceEndGameFeedbackStart, Click);

namespace {

bool StandAlone() {
    return RaceGameLocal::local && RaceGameLocal::local->isOnlyLocal;
}

} // namespace

void GameInterfaceEndGameFeedback::Awake() {
    data = this;
}

void GameInterfaceEndGameFeedback::OnDestroy() {
    // Clears the reference only if it is still this prompt, so one that has since taken its place
    // stays registered.
    if (data == this) data = nullptr;
}

// Call it once per race end, because a call that gets as far as the counter changes and saves it.
// With everyRace at 3 the counter goes 0, 1, 2 and the third call asks and resets it; with 0 or 1
// each such call asks. Rated players, places below third and story races return earlier and leave
// the counter alone.
bool GameInterfaceEndGameFeedback::CanShow() {
    if (StandAlone()) return true;
    auto* store = DataController::data.Get();
    if (store && store->user && store->user->rated) return false;
    if (RaceGameEnding::data)
        if (auto* row = RaceGameEnding::data->GetmainStatisticsCar(); row && row->position > 3) return false;
    if (RaceGame::race && RaceGame::race->GameMode == MatchmakingGameMode::RaceStory) return true;
    auto* save = Storage::db.Get();
    if (!save || !save->Data) return false;
    int everyRace = store && store->settings ? store->settings->ratingAlert.everyRace : 0;
    bool ask = save->Data->racesToFeedback + 1 >= everyRace;
    save->Data->racesToFeedback = ask ? 0 : save->Data->racesToFeedback + 1;
    save->SaveGameData();
    return ask;
}

void GameInterfaceEndGameFeedback::ShowFeedback() {
    AnimatorUtilities::AnimateElement(END_GAME_FEEDBACK_TAG, true);
    StartTask(LightStarsWhenOpen());
}

void GameInterfaceEndGameFeedback::Setup() {
    if (CanShow()) ShowFeedback();
}

Task<> GameInterfaceEndGameFeedback::LightStarsWhenOpen() {
    co_await AnimatorUtilities::WaitForDOTweenAnimation(END_GAME_FEEDBACK_TAG);
    ShowStars(starStars);
}

void GameInterfaceEndGameFeedback::Fill(int star, bool lit) {
    if (star < 0 || star >= int(stars.size())) return;
    Node* object = stars[std::size_t(star)].Get();
    if (!object || object->Children().empty()) return;
    AnimatorUtilities::AnimateElementByObject(Ref<Node>(object->Children().front().get()), END_GAME_FEEDBACK_STAR_TAG,
                                              lit);
}

// Animates just the stars that change, so at most one loop does any work. Going from 3 to 5 lights
// indices 3 and 4; going from 5 to 2 puts out 2, 3 and 4.
void GameInterfaceEndGameFeedback::ShowStars(int total) {
    for (int i = total; i < currentStars; ++i) Fill(i, false);
    for (int i = currentStars; i < total; ++i) Fill(i, true);
    currentStars = total;
}

void GameInterfaceEndGameFeedback::Rate() {
    if (currentStars <= 0) return;
    // Nothing is sent yet for a low rating: the prompt stays open and SendComment later sends the
    // stars and text together.
    if (currentStars <= 3) {
        AnimatorUtilities::AnimateElement(END_GAME_FEEDBACK_COMMENT_TAG, true);
        return;
    }
    SendFeedback();
    AnimatorUtilities::AnimateElement(END_GAME_FEEDBACK_TAG, false);
    if (StandAlone()) return;
    auto* platform = Platform::Current();
    auto* store = DataController::data.Get();
    if (!platform || !store || !store->settings) return;
    if (platform->Kind() == PlatformKind::IOS)
        OpenWebAddress(store->settings->appleStoreUrl);
    else if (platform->Kind() == PlatformKind::Android)
        OpenWebAddress(store->settings->playStoreUrl);
}

void GameInterfaceEndGameFeedback::SendFeedback() {
    if (StandAlone() || !WebRequests::service) return;
    std::string comment = commentInput ? commentInput->text : "";
    // Nobody waits for the answer: the rating is a courtesy to the player, not a step of the race.
    WebRequests::service->StartTask(WebRequests::service->SendFeedback(currentStars, comment));
}

void GameInterfaceEndGameFeedback::Close() {
    AnimatorUtilities::AnimateElement(END_GAME_FEEDBACK_COMMENT_TAG, false);
    AnimatorUtilities::AnimateElement(END_GAME_FEEDBACK_TAG, false);
}

void GameInterfaceEndGameFeedback::SendComment() {
    SendFeedback();
    Close();
}

void GameInterfaceEndGameFeedbackStart::Click() {
    // Sibling indices start at 0, so the third star has index 2 and asks for 3. The stars must
    // therefore come first under their parent and in order.
    if (GameInterfaceEndGameFeedback::data) GameInterfaceEndGameFeedback::data->ShowStars(node().SiblingIndex() + 1);
}

} // namespace gf
