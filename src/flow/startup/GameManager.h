#pragma once
// The engine-wide settings of the game, made once in the first scene: the physics-layer table, room for the
// tweens every screen plays, and the frame pace (60 a second, no vertical sync).
//
//   <GameManager/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameManager final : public Behaviour {
public:
    static constexpr int kTweens = 5120;
    static constexpr int kFramesPerSecond = 60;

    FIELDS()

protected:
    void Awake() override;
    void Start() override;
};

} // namespace gf
