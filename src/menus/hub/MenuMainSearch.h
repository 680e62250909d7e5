#pragma once
// The hub's race buttons: a competitive race (trophy or league) or the player's next story stage. Each hands
// the chosen race to matchmaking, which takes the player there behind the overlay.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

#include <memory>

namespace gf {

struct StorySceneData;
class MenuStoryStage;

class MenuMainSearch final : public Behaviour {
public:
    enum class MultiplayerMode { Normal = 0, League = 1 };

    /// The stage node the story button races; set up from the profile's next stage of its chapter.
    Ref<MenuStoryStage> storyStage;
    /// The chapter the story button races, from 1.
    int storyChapter = 1;
    /// Taps only once the league is open to the player.
    Ref<Button> leagueButton;
    FIELDS(storyStage, storyChapter, leagueButton)

    MultiplayerMode currentMode = MultiplayerMode::Normal;

    /// The competitive hand-over, in the chosen mode; nothing while a race is being searched or started.
    void ConnectToRace();
    void StoryRace(std::shared_ptr<StorySceneData> sceneData);

    // What the buttons bind to.
    void SearchTrophy();
    void SearchLeague();
    void StartStoryStage();
    /// The league opens at the settings' trophies (the pending result's counting), and stays open once raced.
    static bool LeagueUnlocked();

protected:
    void Start() override;
    void Update() override;

private:
    /// Fills the stage node with the chapter's next stage; false without the data to do so.
    bool SetupStoryStage();
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuMainSearch::MultiplayerMode, Normal, League);
