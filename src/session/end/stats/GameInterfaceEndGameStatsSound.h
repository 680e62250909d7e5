#pragma once
// Gives an end-screen tween its sound: the node's audio source plays each time a tween of the id on the same
// node sets off forwards (a bar's level-up, a row's entrance), and not when it is played back.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class GameInterfaceEndGameStatsSound final : public Behaviour {
public:
    std::string id;
    Ref<AudioSource> source;
    FIELDS(id, source)

protected:
    void LateUpdate() override;

private:
    bool wasPlaying = false;
};

} // namespace gf
