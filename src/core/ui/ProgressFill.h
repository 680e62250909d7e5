#pragma once
// A segmented bar: a row of background blocks with a fill over them, the count set by the screen.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace gf {

class ProgressFill final : public Behaviour {
public:
    /// Each holds one block as its first child, built from a template; `fill` carries the filled image.
    Ref<Node> fill;
    Ref<Node> background;
    FIELDS(fill, background)

    /// Makes `blocks` − 1 more of each first child beside it, so both show `blocks` segments.
    void Initialization(int blocks);
    void SetPercentage(float percentage);
};

} // namespace gf
