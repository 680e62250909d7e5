#pragma once
// A copy that an ItemsPool hands out and takes back. Pooled things are never made or destroyed while in use,
// so each subclass says how it shows, hides and clears itself between uses.

#include "engine/scene/Behaviour.h"

namespace gf {

class AbstractPoolObject : public Behaviour {
public:
    /// Clears what the last use left, after Activate.
    virtual void Reset() = 0;
    virtual void Deactivate() = 0;
    virtual void Activate() = 0;
};

} // namespace gf
