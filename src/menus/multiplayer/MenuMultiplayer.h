#pragma once
// The competitive hub: trophy races and league races, each with its bar, and the race button that searches
// the chosen mode. A locked league shows how far the player is from it and keeps its race button shut.
//
//   <MenuMultiplayer unlockLeagueObj="League/Lock" unlockLeagueTrophies="League/Lock/Count"
//                    unlockLeagueFill="League/Lock/Fill" raceButton="Race" unlockRaceButtonObj="Race/Lock"
//                    unlockRaceButtonTrophies="Race/Lock/Count"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace gf {

class MenuMultiplayer final : public Behaviour {
public:
    enum class Mode { Normal = 0, League = 1 };

    static constexpr const char* NORMAL_TAG = "NormalMode";
    static constexpr const char* LEAGUE_TAG = "VanguardLeague";
    /// How long the hub's own switch takes before the mode's panels come in.
    static constexpr float OPEN_DELAY = 0.5f;

    static inline Ref<MenuMultiplayer> Instance;

    Ref<Node> unlockLeagueObj;
    Ref<Label> unlockLeagueTrophies;
    Ref<Image> unlockLeagueFill;
    Ref<Button> raceButton;
    Ref<Node> unlockRaceButtonObj;
    Ref<Label> unlockRaceButtonTrophies;
    FIELDS(unlockLeagueObj, unlockLeagueTrophies, unlockLeagueFill, raceButton, unlockRaceButtonObj,
           unlockRaceButtonTrophies)

    Mode currentMode = Mode::Normal;
    bool leagueUnlock = false;

    void UpdateData();
    void OpenMultiplayer();
    void CloseMultiplayer();
    void ActiveMultiplayer(bool active);
    void UpdateRaceButton();
    void ActiveNormal();
    void ActiveLeague();
    void StartRace();
    Mode MultiplayerMode() const { return currentMode; }
    /// The hub's entries: the competitive hub opened on one mode.
    void OpenNormal();
    void OpenLeague();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Counts the opens and closes, so that a delayed open of a visit already over does nothing.
    int openVisit = 0;
    Task<> OpenDelayed();
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuMultiplayer::Mode, Normal, League);
