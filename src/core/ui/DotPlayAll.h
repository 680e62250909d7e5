#pragma once
// Replays one group of tweens each time the space key goes down: an authoring aid for timing a panel.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class DotPlayAll final : public Behaviour {
public:
    std::string myAnimation;
    FIELDS(myAnimation)

protected:
    void Update() override;
};

} // namespace gf
