#pragma once
// Small behaviours of track objects, driven by events authored on the track.

#include "engine/scene/Behaviour.h"

namespace gf {

class Animator;

/// A track object's action with nothing of the race to read; the wall is its one kind.
class TerrainAction : public Behaviour {
public:
    virtual void Active() = 0;
};

class TerrainActionWall final : public TerrainAction {
public:
    void Active() override;
};

/// A gate that opens: sets its animator's trigger "On".
class RaceGateAnimation final : public Behaviour {
public:
    static constexpr const char* OPEN = "On";
    void OpenGate();

protected:
    void Awake() override;

private:
    Ref<Animator> animator;
};

/// A track object switched on by a passing car: sets its animator's bool "Active".
class RaceTriggerAnimator final : public Behaviour {
public:
    static constexpr const char* ACTIVE = "Active";
    void ActiveTrigger();

protected:
    void Awake() override;

private:
    Ref<Animator> animator;
};

} // namespace gf
