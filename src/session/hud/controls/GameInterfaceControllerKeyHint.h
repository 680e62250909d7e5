#pragma once
// A key hint beside an on-screen control: shown where there is a keyboard (the desktop), hidden on phones.

#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceControllerKeyHint final : public Behaviour {
protected:
    void Awake() override;
};

} // namespace gf
