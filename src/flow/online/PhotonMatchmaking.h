#pragma once
// Turns a request to race into a race: it holds the game modes, one per kind for the life of the app, and
// the current one, which the race scene, its interface and the end screens read. An online mode searches
// the lobby, waits in a room and races the room; when the time budget runs out, no room can be made or the
// master is still alone, it races bots instead, registered and reported like any other race.

#include "flow/modes/PhotonGameModeRaceCompetitive.h"
#include "flow/modes/PhotonGameModeRaceStory.h"
#include "session/flow/RaceGameModes.h"

#include "engine/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>

namespace gf {

class PhotonMatchmaking final : public Behaviour {
public:
    using MatchmakingGameMode = gf::MatchmakingGameMode;
    enum class MatchmakingStatus { Disable = 0, FindingRoom = 1, Room = 2, Starting = 3 };

    static inline Ref<PhotonMatchmaking> Instance;

    MatchmakingStatus Status = MatchmakingStatus::Disable;
    MatchmakingGameMode GameMode = MatchmakingGameMode::RaceCompetitive;
    /// The mode of the race being searched, started, run or ended; null when none.
    PhotonGameMode* CurrentGameMode = nullptr;
    /// Unscaled seconds spent searching since the mode was chosen.
    float activeTime = 0;
    /// The time budget of the current online search.
    float maxActiveSeconds = 0;
    /// The lobby every room is made and searched in.
    static constexpr const char* sqlLobby = "Lobby";

    /// Ignored while a race is being searched or started, unless forced.
    void SetGameMode(MatchmakingGameMode gameMode, bool force);
    void StartRaceMatchmaking(bool isTutorial);
    void DisableMatchmaking();
    bool Active() const { return Status != MatchmakingStatus::Disable; }
    bool Starting() const { return Status == MatchmakingStatus::Starting; }
    /// The race button's player counter: the count shown, "<size=75%>/", then the mode's total.
    std::string GetSearchingLabel() const;

    /// Races the story mode's stage again from inside its race: the mode forced back, its scene reloaded.
    void RestartStory();
    /// Gas the tank holds now, by the profile's count; 0 without a profile.
    static int StoryGasLeft();

    PhotonGameModeRaceCompetitive& Competitive() { return competitive; }
    PhotonGameModeRaceStory& Story() { return story; }
    /// The current mode when it is that kind; null otherwise.
    static PhotonGameModeRaceCompetitive* CurrentCompetitive();
    static PhotonGameModeRaceStory* CurrentStory();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StartOffline();
    void StartOnline();
    /// The budget ran out, or the room failed: the connection goes and bots are raced when the mode may.
    void ResolveLongTime();

    PhotonGameModeRaceCompetitive competitive;
    PhotonGameModeRaceStory story;
    std::map<MatchmakingGameMode, PhotonGameMode*> gameModes;
};

} // namespace gf

GF_ENUM_NAMES(gf::PhotonMatchmaking::MatchmakingStatus, Disable, FindingRoom, Room, Starting);
