#pragma once
// The guide's speech box: an avatar with a name, lines looked up by key in the "Tutorial" table and typed in
// one by one, a tap to go on, and on request a paused game and a dark or clear veil behind it. The tutorial
// race, the menu tour and the first story stage each hold one.
//
//   TutorialDialog::Instance->ShowDialog({"lesson-1", "lesson-2"}, true, true, true, false);   // paused talk
//   TutorialDialog::Instance->ShowDialog({"hint"}, false, false, false, false);                // single hint
//   TutorialDialog::Instance->ShowAndLockDialog({"tour-1"});   // stays up until HideText
//
// The box, veils and typing are tweens of the ids below, authored on unscaled time so that they run while
// the game is paused.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"

#include <string>
#include <vector>

namespace gf {

class TutorialDialog final : public Behaviour {
public:
    static inline Ref<TutorialDialog> Instance;

    static constexpr const char* TUTORIAL_DIALOG_TAG = "TutorialText";
    static constexpr const char* TUTORIAL_DIALOG_BLACK_TAG = "TutorialDialogBlack";
    static constexpr const char* TUTORIAL_DIALOG_CLEAR_TAG = "TutorialDialogClear";
    static constexpr const char* TUTORIAL_DIALOG_TEXT_IN_TAG = "TutorialTextIn";
    static constexpr const char* TUTORIAL_DIALOG_TEXT_OUT_TAG = "TutorialTextOut";

    enum class AvatarType { Zodezov = 0, Predator = 1 };

    Ref<Node> avatarZodezov, avatarPredator;
    Ref<LocalizedLabel> avatarNameStringEvent;
    /// Shown while a line waits for the tap that goes on.
    Ref<Node> tapHint;
    FIELDS(avatarZodezov, avatarPredator, avatarNameStringEvent, tapHint)

    bool pause = false;
    bool isBackgroundBlack = true;
    bool isAutoHide = true;
    bool isDiologueFinish = true;
    bool locked = true;
    bool keepDialogueOpen = false;
    bool allTextsShowed = false;

    /// Starts a dialogue; without auto-hide only the first key is shown, without a veil, until HideText.
    void ShowDialog(std::vector<std::string> textsTags, bool pause, bool isAutoHide, bool isBackgroundBlack,
                    bool keepDialogueOpen);
    /// A dialogue over the dark veil whose last line stays on screen; the caller hides it.
    void ShowAndLockDialog(std::vector<std::string> textsTags);
    /// Takes the box away (not the veil).
    void HideText();
    void ChangeAvatar(AvatarType type);

    /// The "Tutorial" entry of the key when the table is ready, else the key itself.
    static std::string TextOf(const std::string& key);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> Dialogue(std::vector<std::string> keys);
    Task<> Line(std::string text, bool isLast);
    void Unlock();
};

} // namespace gf

GF_ENUM_NAMES(gf::TutorialDialog::AvatarType, Zodezov, Predator);
