#pragma once
// A menu panel faded in and out by its tweens takes taps only while it can be seen: a faded-out veil or
// alert must not cover the screen under it.
//
//   <CanvasGroup alpha="0" blocksRaycasts="false"/>
//   <MenuPanel/>

#include "engine/scene/Behaviour.h"

namespace gf {

class MenuPanel final : public Behaviour {
protected:
    void Awake() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

} // namespace gf
