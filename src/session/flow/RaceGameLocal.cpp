/*
 * Sets up and drives a race when no realtime connection is reported, and otherwise only describes
 * it. Awake decides which of the two applies and fills in the race description, Start builds the
 * player's car and the bots' cars, and Update takes the race through presentation, counter and
 * start. The static queries answer from this object in a stand-alone race and from the matchmaking
 * mode in others, so callers need not know who runs the race.
 */
#include "session/flow/RaceGameLocal.h"

#include "core/services/CommandLine.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/online/PhotonMatchmaking.h"
#include "race/car/RaceCar.h"
#include "race/util/GameTime.h"
#include "race/util/LayerUtilities.h"
#include "session/flow/RaceGame.h"
#include "session/hud/intro/GameInterfaceCarsPresentation.h"

#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(RaceGameLocal);

void RaceGameLocal::Awake() {
    local = this;
    // An unset callback counts as no connection, so the scene then runs by itself.
    isOnlyLocal = !(realtimeConnectionPresent && realtimeConnectionPresent());
    Scene* scene = node().GetScene();
    const auto& options = GameOptions::Current();
    // Only the scene the player asked for (by name or index) takes the track and weather from the command line.
    std::string asked;
    int askedIndex = 0;
    // The order of the conditions matters: the scene name is compared only after ResolveScene has
    // succeeded with the same variable.
    bool askedFor =
        isOnlyLocal && scene && Content::Get().ResolveScene(options.scene, asked, askedIndex) && asked == scene->Name();
    if (askedFor && !options.track.empty()) track = options.track;
    if (askedFor && !options.modifiers.empty()) modifiers = options.modifiers;
    if (isOnlyLocal) {
        LayerUtilities::Create();
        if (auto* tweens = TweenSystem::Current()) tweens->Reserve(5120);
        // Added only when the node has none, so an authored GameTime is kept and not doubled.
        if (!node().Get<GameTime>()) node().Add<GameTime>();
    }
    // Built after the command-line overrides so that it carries the replaced track and modifiers.
    // It is filled in for connected races too.
    raceInfo = RaceData{1, scene ? scene->Name() : std::string(), track, modifiers,
                        gameMode == MatchmakingGameMode::RaceCompetitive};
}

void RaceGameLocal::OnDestroy() {
    if (local == this) local = nullptr;
}

const RaceData* RaceGameLocal::CurrentRaceInfo() {
    // In a stand-alone race the pointer leads into this object, so it must not be kept beyond the
    // object's life.
    if (StandAlone()) return &local->raceInfo;
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    auto* mode = matchmaking ? matchmaking->CurrentGameMode : nullptr;
    return mode ? mode->RaceInfo.get() : nullptr;
}

CompetitiveType RaceGameLocal::CurrentCompetitiveType() {
    if (StandAlone()) return local->competitiveType;
    auto* mode = PhotonMatchmaking::CurrentCompetitive();
    return mode ? mode->Type : CompetitiveType::Trophy;
}

bool RaceGameLocal::RaceStoryIsBossStage() const {
    return std::any_of(bots.begin(), bots.end(), [](const auto& b) { return b && b->car && b->car->isBoss; });
}

std::string RaceGameLocal::RaceStoryBoss() const {
    for (auto& b : bots)
        if (b && b->car && b->car->isBoss) return b->car->tag;
    return "";
}

Node& RaceGameLocal::CreateCar(const PlayerData& player) {
    auto car = Content::Get().Instantiate(PhotonGameModeUtilities::GetPrefabgCarPath(player.car->tag));
    car->localPosition = node().Position();
    car->localRotation = 0;
    car->name = player.user->username;
    return node().GetScene()->AddRoot(std::move(car));
}

void RaceGameLocal::Start() {
    if (!isOnlyLocal) return;
    if (!soundTrackPrefab.empty()) node().GetScene()->AddRoot(Content::Get().Instantiate(soundTrackPrefab));
    auto& race = RaceGame::race.Require();
    // The count includes the player: three bots make a race of 4. The race is set up before the
    // first car is added to it.
    race.Setup(gameMode, RaceGameMode::Local, int(bots.size()) + 1);

    Node& main = CreateCar(*mainPlayer);
    main.Get<RaceCar>()->Setup(RaceCar::Types::Main, mainPlayer, 0);
    race.AddCar(main, 0);
    for (std::size_t i = 0; i < bots.size(); ++i) {
        auto& bot = bots[i];
        // Slot 0 belongs to the player, so the bot at index 0 gets slot 1 and, if unnamed, becomes
        // "Bot 1". The name is filled in before CreateCar, which copies it to the car's node.
        int slot = int(i) + 1;
        if (bot->user->username.empty()) bot->user->username = "Bot " + std::to_string(slot);
        Node& car = CreateCar(*bot);
        car.Get<RaceCar>()->Setup(RaceCar::Types::LocalBot, bot, slot);
        race.AddCar(car, slot);
    }
}

void RaceGameLocal::Update() {
    if (!isOnlyLocal || !RaceGame::race) return;
    switch (step) {
    case Steps::WaitingPlayers:
        RaceGame::race->StartCarPresentation();
        step = Steps::CarPresentation;
        break;
    case Steps::CarPresentation:
        // The roll-call panel's reference empties when the presentation is over; without such a
        // panel the counter starts on the next frame.
        if (GameInterfaceCarsPresentation::data) break;
        RaceGame::race->StartRaceCounter();
        step = Steps::Counter;
        break;
    case Steps::Counter:
        // The start comes on the first frame past the counter time, never on it exactly.
        if (counterTime > RaceGame::COUNTER_TIME) {
            // The authored time scale is applied only here, so the counter step runs before it
            // takes effect.
            GameTime::UpdateGameTimeScale(timeScale);
            RaceGame::race->StartRace();
            step = Steps::Start;
        } else {
            // Added after the comparison, so the frame whose delta carries the sum past the limit
            // still waits and the race starts on the following one.
            counterTime += Time::DeltaTime();
        }
        break;
    case Steps::Start:
        break;
    }
}

} // namespace gf
