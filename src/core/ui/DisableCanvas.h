#pragma once
// Switches a whole interface subtree's drawing and hit-testing off and on without deactivating it, so its
// behaviours keep running.

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace gf {

class DisableCanvas final : public Behaviour {
public:
    Ref<Canvas> canvas;
    FIELDS(canvas)

    void Off() { Set(false); }
    void On() { Set(true); }

private:
    void Set(bool enable);
};

} // namespace gf
