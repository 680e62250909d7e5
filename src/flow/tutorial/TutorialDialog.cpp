/*
 * Plays the guide's talks as a coroutine: the two Show methods store a talk's options in members
 * and start Dialogue, which resets the tweens, raises box and veil, and awaits Line for each key.
 * Line, Unlock and HideText read those members, so they follow whatever the last Show call stored.
 * allTextsShowed turns true once the last line of an auto-hiding or locked talk is fully typed,
 * before its closing tap; isDiologueFinish turns true in HideText. A locked talk, or one without
 * auto-hide, ends its coroutine with the box still up and needs HideText from outside.
 */
#include "flow/tutorial/TutorialDialog.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/InputUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "race/util/GameTime.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(TutorialDialog);

namespace {

// Typing speed of a line, whatever the authored tween's length: a long line should not rush.
constexpr float kCharactersPerSecond = 45;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. An "é" stored
// as C3 A9 counts once, because A9 & C0 is 80.
size_t CountCharacters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A veil takes touches only while it is up: the dark one stops the game's controls, the clear one never does.
void PlayVeil(const char* tag, bool show) {
    AnimatorUtilities::AnimateElement(tag, show);
    // The tag is compared through a string_view below so that == looks at the characters and not
    // at two pointers.
    if (auto* system = TweenSystem::Current())
        for (auto& t : system->WithId(tag))
            if (Node* n = t->Target())
                if (auto* group = n->Get<CanvasGroup>())
                    group->blocksRaycasts = show && tag == std::string_view(TutorialDialog::TUTORIAL_DIALOG_BLACK_TAG);
}

// The box takes taps while it is up (a tap anywhere goes on), and none once it has gone.
void BoxTouches(bool take) {
    if (auto* system = TweenSystem::Current())
        for (auto& t : system->WithId(TutorialDialog::TUTORIAL_DIALOG_TAG))
            if (Node* n = t->Target())
                if (auto* group = n->Get<CanvasGroup>()) group->blocksRaycasts = take;
}

// A tap on a pop-up over the box (GOT IT, the skip question) is the pop-up's: it must not skip a line unread.
bool Tapped() {
    return InputUtilities::DetectClick() && !TutorialRaceController::InputTakenByPopUp();
}

// Null when there is no tween system, so callers test one pointer before using the tween.
std::shared_ptr<Tweener> FirstTween(const char* id) {
    auto* system = TweenSystem::Current();
    return system ? system->FirstWithId(id) : nullptr;
}

} // namespace

void TutorialDialog::Awake() {
    Instance = this;
}

void TutorialDialog::Start() {
    ChangeAvatar(AvatarType::Zodezov);
    if (auto* hint = tapHint.Get()) hint->SetActive(false);
}

void TutorialDialog::OnDestroy() {
    // Cleared only while it still points here, so a dialog destroyed late does not unregister one
    // that woke after it.
    if (Instance.Get() == this) Instance = nullptr;
}

std::string TutorialDialog::TextOf(const std::string& key) {
    return LocalizationUtilities::GetLocalizedString(LocalizationUtilities::TableName::Tutorial, key);
}

void TutorialDialog::ShowDialog(std::vector<std::string> textsTags, bool pauseGame, bool autoHide, bool backgroundBlack,
                                bool keepOpen) {
    isDiologueFinish = false;
    locked = false;
    pause = pauseGame;
    isAutoHide = autoHide;
    isBackgroundBlack = backgroundBlack;
    keepDialogueOpen = keepOpen;
    allTextsShowed = false;
    // Unlock lifts this pause at the end of an auto-hiding talk.
    if (pause) GameTime::PauseGame(0, 0);
    // Without auto-hide Line returns without waiting for a tap, so further keys would replace each
    // other at once; three keys are cut to the first.
    if (!isAutoHide && textsTags.size() > 1) textsTags.resize(1);
    StartTask(Dialogue(std::move(textsTags)));
}

void TutorialDialog::ShowAndLockDialog(std::vector<std::string> textsTags) {
    allTextsShowed = false;
    pause = false;
    isBackgroundBlack = true;
    // True although the box does not go away by itself: it makes Dialogue raise the veil and Line
    // wait for taps, while locked keeps Dialogue from calling Unlock.
    isAutoHide = true;
    isDiologueFinish = false;
    locked = true;
    keepDialogueOpen = false;
    StartTask(Dialogue(std::move(textsTags)));
}

Task<> TutorialDialog::Dialogue(std::vector<std::string> keys) {
    // A box kept open from the previous talk is neither reset here nor animated and awaited below,
    // so its text changes in place.
    if (!keepDialogueOpen) AnimatorUtilities::ResetElement(TUTORIAL_DIALOG_TAG);
    AnimatorUtilities::ResetElement(TUTORIAL_DIALOG_TEXT_OUT_TAG);
    AnimatorUtilities::ResetElement(TUTORIAL_DIALOG_TEXT_IN_TAG);
    if (isAutoHide) PlayVeil(isBackgroundBlack ? TUTORIAL_DIALOG_BLACK_TAG : TUTORIAL_DIALOG_CLEAR_TAG, true);
    BoxTouches(true);
    if (!keepDialogueOpen) {
        AnimatorUtilities::AnimateElement(TUTORIAL_DIALOG_TAG, true);
        co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(TUTORIAL_DIALOG_TAG));
    }
    // The second argument marks the last key: with two keys, index 0 passes false and index 1
    // passes true.
    for (size_t i = 0; i < keys.size(); ++i) co_await Line(TextOf(keys[i]), i + 1 == keys.size());
    if (!locked) Unlock();
}

Task<> TutorialDialog::Line(std::string text, bool isLast) {
    size_t characters = CountCharacters(text);
    if (auto typing = FirstTween(TUTORIAL_DIALOG_TEXT_IN_TAG); typing && characters > 0) {
        // A 90-character line wants 2 s; with a 4 s tween the value passed on is the ratio 4 / 2 =
        // 2, not a time in seconds. Five characters would want 0.11 s and are raised to 0.25 s.
        float wanted = std::max(0.25f, float(characters) / kCharactersPerSecond);
        AnimatorUtilities::UpdateDuration(TUTORIAL_DIALOG_TEXT_IN_TAG, typing->Duration(false) / wanted);
    }
    // The text is moved away here, which is why its characters are counted first, and it must be
    // set before the tween starts typing it.
    AnimatorUtilities::UpdateEndValue(TUTORIAL_DIALOG_TEXT_IN_TAG, std::move(text));
    AnimatorUtilities::AnimateElement(TUTORIAL_DIALOG_TEXT_IN_TAG, true);
    // Returns with the typing still running; the text stays until HideText.
    if (!isAutoHide) co_return;
    // The tap that completes a typing line is not the tap that goes on: that one comes in a later frame.
    for (;;) {
        // A missing typing tween counts as finished, since its completion could not be waited for.
        if (AnimatorUtilities::DOTweenAnimationIsComplete(TUTORIAL_DIALOG_TEXT_IN_TAG) ||
            !FirstTween(TUTORIAL_DIALOG_TEXT_IN_TAG))
            break;
        if (Tapped()) {
            AnimatorUtilities::CompleteAnimateElementByTag(TUTORIAL_DIALOG_TEXT_IN_TAG);
            break;
        }
        co_await NextFrame();
    }
    if (isLast) allTextsShowed = true;
    if (auto* hint = tapHint.Get()) hint->SetActive(true);
    do co_await NextFrame();
    while (!Tapped());
    if (auto* hint = tapHint.Get()) hint->SetActive(false);
}

void TutorialDialog::Unlock() {
    // Dialogue also gets here for a talk without auto-hide, having tested only locked; such a talk
    // keeps its box.
    if (!isAutoHide) return;
    HideText();
    if (pause) GameTime::UnpauseGame(0);
    // Picks the tag by the same test as Dialogue, so the veil taken down is the one raised as long
    // as isBackgroundBlack has not changed in between.
    PlayVeil(isBackgroundBlack ? TUTORIAL_DIALOG_BLACK_TAG : TUTORIAL_DIALOG_CLEAR_TAG, false);
}

void TutorialDialog::HideText() {
    AnimatorUtilities::AnimateElement(TUTORIAL_DIALOG_TAG, false);
    BoxTouches(false);
    AnimatorUtilities::AnimateElement(TUTORIAL_DIALOG_TEXT_OUT_TAG, true);
    if (auto* hint = tapHint.Get()) hint->SetActive(false);
    // Set as soon as the closing animations are started, without waiting for them to end.
    isDiologueFinish = true;
}

void TutorialDialog::ChangeAvatar(AvatarType type) {
    if (auto* z = avatarZodezov.Get()) z->SetActive(type == AvatarType::Zodezov);
    if (auto* p = avatarPredator.Get()) p->SetActive(type == AvatarType::Predator);
    // The two names live in different tables, so the table has to change along with the key, and
    // the label is refreshed only after both are set.
    if (auto* name = avatarNameStringEvent.Get()) {
        if (type == AvatarType::Zodezov)
            LocalizationUtilities::UpdateReference(*name, LocalizationUtilities::TableName::Tutorial, "zodezov-river");
        else
            LocalizationUtilities::UpdateReference(*name, LocalizationUtilities::TableName::Cars,
                                                   "predator-pilotname-simple");
        LocalizationUtilities::RefreshText(*name);
    }
}

} // namespace gf
