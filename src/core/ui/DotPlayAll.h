#pragma once
// Replays one group of tweens each time the space key goes down: an authoring aid for timing a panel.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>

namespace gf {

class DotPlayAll final : public Behaviour {
public:
    std::string myAnimation;
    FIELDS(myAnimation)

    /// True in the frame the space key went down; the application connects it to its input.
    static inline std::function<bool()> spaceKeyDown;

protected:
    void Update() override;
};

} // namespace gf
