#pragma once
// Gives a panel of the end screens its sound: the node's audio source plays each time one of the node's
// tweens with the id starts forwards, and stays quiet when it plays backwards.
//
//   <AudioSource group="Effects" clip="sfx/panel-whoosh"/>
//   <Tween id="EndGameMissions" .../>
//   <GameInterfaceEndGameTweenSound id="EndGameMissions"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class GameInterfaceEndGameTweenSound final : public Behaviour {
public:
    std::string id;
    FIELDS(id)

protected:
    void Start() override;
};

} // namespace gf
