/*
 * Opens sample dialogues, the help pop-up and the control gate on request. Each operation looks up
 * the shared instances afresh when called and skips what is not there, so it can be called in any
 * order.
 */
#include "flow/tutorial/TutorialPreview.h"

#include "engine/content/Registry.h"
#include "flow/tutorial/TutorialControls.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialGuide.h"
#include "flow/tutorial/TutorialRaceTexts.h"

namespace gf {

GF_BEHAVIOUR(TutorialPreview);
GF_OPERATION(TutorialPreview, Talk);
GF_OPERATION(TutorialPreview, Hint);
GF_OPERATION(TutorialPreview, Boss);
GF_OPERATION(TutorialPreview, Guide);
GF_OPERATION(TutorialPreview, Controls);

namespace {

// Switches the speaker before the dialogue starts, so that the first line already appears under
// the right name. Null means there is no dialog, which callers check along with the texts.
TutorialDialog* Speaker(TutorialDialog::AvatarType who) {
    auto* dialog = TutorialDialog::Instance.Get();
    if (dialog) dialog->ChangeAvatar(who);
    return dialog;
}

} // namespace

void TutorialPreview::Talk() {
    auto* lines = TutorialRaceTexts::data.Get();
    if (auto* dialog = Speaker(TutorialDialog::AvatarType::Zodezov); dialog && lines)
        dialog->ShowDialog(lines->dialogStart, true, true, true, false);
}

void TutorialPreview::Hint() {
    auto* lines = TutorialRaceTexts::data.Get();
    // Without auto-hide only the first entry of weaponStart is shown, and the dark-veil argument
    // has no effect because no veil is raised.
    if (auto* dialog = Speaker(TutorialDialog::AvatarType::Zodezov); dialog && lines)
        dialog->ShowDialog(lines->weaponStart, false, false, true, false);
}

void TutorialPreview::Boss() {
    auto* lines = TutorialRaceTexts::data.Get();
    // Auto-hide makes taps step through the lines and closes the box after the last one, while the
    // race goes on.
    if (auto* dialog = Speaker(TutorialDialog::AvatarType::Predator); dialog && lines)
        dialog->ShowDialog(lines->bossStart, false, true, false, false);
}

void TutorialPreview::Guide() {
    // No callback is needed, as nothing was paused for the pop-up.
    if (auto* guide = TutorialGuide::Instance.Get()) guide->ShowToClose("rotate", nullptr);
}

void TutorialPreview::Controls() {
    if (auto* gate = TutorialControls::data.Get()) {
        gate->ShowRotateControls();
        gate->ShowShootControls(true);
        gate->ShowSkillControls();
    }
}

} // namespace gf
