#include "flow/modes/PhotonGameModeOffline.h"

#include "flow/scenes/SceneLoader.h"
#include "session/flow/RaceGame.h"
#include "session/hud/intro/GameInterfaceCarsPresentation.h"

namespace gf {

Task<> PhotonGameModeOffline::WaitSceneLoad() {
    co_await WaitUntil([] { return SceneLoader::IsRaceScene(); });
}

Task<> PhotonGameModeOffline::WaitRacePresentation() {
    co_await WaitUntil([] { return !GameInterfaceCarsPresentation::data; });
}

Task<> PhotonGameModeOffline::WaitRaceCounter() {
    co_await Seconds(RaceGame::COUNTER_TIME);
}

} // namespace gf
