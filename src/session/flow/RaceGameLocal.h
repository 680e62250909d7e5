#pragma once
// Lets a race scene run by itself when it is opened directly: no realtime connection, no matchmaking and
// no game mode. It always describes the scene's race; only when it is alone does it build the cars from its
// authored participants and drive the race steps itself.

#include "core/data/records/CompetitiveType.h"
#include "core/data/records/PlayerData.h"
#include "core/data/records/RaceData.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/SettingsDataMission.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/records/StorySceneData.h"
#include "core/data/records/UserDataStoryStage.h"
#include "session/flow/RaceGameModes.h"

#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace gf {

class RaceGameLocal final : public Behaviour {
public:
    enum class Steps { WaitingPlayers = 0, CarPresentation = 1, Counter = 2, Start = 3 };

    static inline Ref<RaceGameLocal> local;
    /// Answers whether the app's realtime connection object exists; the online layer sets it. Unset: none.
    static inline std::function<bool()> realtimeConnectionPresent;

    MatchmakingGameMode gameMode = MatchmakingGameMode::RaceCompetitive;
    CompetitiveType competitiveType = CompetitiveType::Trophy;
    /// The race's time scale from the start on.
    float timeScale = 1;
    /// The music player made in a stand-alone race.
    std::string soundTrackPrefab;
    /// The chips shown on the end screen's advert button.
    int advertisingChips = 0;
    /// The track variant; the game's --track option replaces it for the scene opened with --scene.
    std::string track;
    std::vector<std::string> modifiers;
    std::shared_ptr<PlayerData> mainPlayer = std::make_shared<PlayerData>();
    /// The opponents, in grid order behind the player.
    std::vector<std::shared_ptr<PlayerData>> bots;
    FIELDS(gameMode, competitiveType, timeScale, soundTrackPrefab, advertisingChips, track, modifiers, mainPlayer, bots)

    bool isOnlyLocal = false;
    Steps step = Steps::WaitingPlayers;
    float counterTime = 0;

    const RaceData& RaceInfo() const { return raceInfo; }
    /// Whether the loaded race scene runs by itself.
    static bool StandAlone() { return local && local->isOnlyLocal; }
    /// The running race's identity and place: the stand-alone scene's own, else the game mode's; null
    /// without either.
    static const RaceData* CurrentRaceInfo();
    /// The competitive kind of the running race: the stand-alone scene's, else the competitive mode's.
    static CompetitiveType CurrentCompetitiveType();
    bool IsOnlyLocal() const { return isOnlyLocal; }
    CompetitiveType GetCompetitiveType() const { return competitiveType; }
    bool RaceStoryIsBossStage() const;
    /// The first boss bot's car tag, else "".
    std::string RaceStoryBoss() const;

    // What the end screens show when no server answers: fixed samples, built anew at every call from
    // mainPlayer as it is then.
    RaceResultResponse RaceResultCompetitive() const;
    std::vector<SettingsDataMission> Missions() const;
    StoryRaceResult RaceResultStory() const;
    /// None on a boss stage.
    std::vector<StoryRaceObjective> RaceObjectives() const;
    UserDataStoryStage StoryUserData() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Node& CreateCar(const PlayerData& player);

    RaceData raceInfo;
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceGameLocal::Steps, WaitingPlayers, CarPresentation, Counter, Start);
