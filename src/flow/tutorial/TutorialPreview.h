#pragma once
// Shows the tutorial's furniture by itself over a track, for looking at it without playing the tutorial:
// each operation opens one kind of dialogue or the help pop-up (`call TutorialPreview.Talk` in a drive script).

#include "engine/scene/Behaviour.h"

namespace gf {

class TutorialPreview final : public Behaviour {
public:
    /// The opening talk: paused, over the dark veil.
    void Talk();
    /// A single hint line, the race running.
    void Hint();
    /// The boss's running talk over the clear veil.
    void Boss();
    /// The help pop-up for flips.
    void Guide();
    /// The control gate as the weapon lesson leaves it: rotate shown, left locked, shoot on.
    void Controls();
};

} // namespace gf
