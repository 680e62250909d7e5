#pragma once
// Keeps a scroll view's vertical handle at its least length, whatever the length of the list: long
// lists of varying length then show the same small handle.

#include "engine/scene/Behaviour.h"

namespace gf {

class ScrollRectFix final : public Behaviour {
protected:
    void Awake() override;
};

} // namespace gf
