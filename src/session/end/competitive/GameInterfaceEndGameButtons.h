#pragma once
// The way back to the menu from the competitive end screen: continue, the rewarded video that doubles the
// race's chips, and sharing the result. The buttons are live from the end of the podium onwards.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"

namespace gf {

class GameInterfaceEndGameButtons final : public Behaviour {
public:
    static constexpr const char* END_GAME_BUTTONS_CONTINUE_BACKGROUND_TAG = "EndGameButtonsContinueBackground";
    static constexpr const char* END_GAME_BUTTONS_CONTINUE_SINGLE_TAG = "EndGameButtonsContinueSingle";
    static constexpr const char* END_GAME_BUTTONS_CONTINUE_VIDEO_TAG = "EndGameButtonsContinueVideo";
    static constexpr const char* END_GAME_SHARED_TAG = "EndGameShared";

    /// The chips on the video button.
    Ref<Label> adChipsText;
    /// The text shared with the picture.
    Ref<Label> shareText;
    /// Where the desktop saved the shared picture, shown under the share button.
    Ref<LocalizedLabel> sharedPlace;
    FIELDS(adChipsText, shareText, sharedPlace)

    bool clicked = false;
    bool loading = false;
    bool activeContinue = false;
    bool activeDoubleChips = false;

    void ShowButtons();
    /// "+N": the chips the video doubles.
    static std::string ChipsText(int chips);
    void Continue();
    void DoubleChips();
    void ShareResult();
    void BackToMenu();

protected:
    void Update() override;

private:
    Task<> ShareScreen();
    void SendDoubleChips(bool watched);
    Task<> RaceDoubleChips();
};

} // namespace gf
