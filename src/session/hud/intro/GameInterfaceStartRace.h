#pragma once
// The start countdown. It plays once two permissions have arrived, in either order: the interface's (the
// controls are in and a short delay has passed) and the race's (the director's StartRaceCounter). The race
// itself starts on its own clock; a countdown that is not far along by then is removed at once.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceStartRace final : public Behaviour {
public:
    static constexpr const char* ACTIVE = "On";
    static constexpr const char* ANIMATION_COUNTER = "Counter";
    /// Below this share of its animation the countdown goes when the race starts.
    static constexpr float REMOVE_BEFORE = 0.6f;
    static inline Ref<GameInterfaceStartRace> data;

    /// The countdown's own animator, with the state "Counter".
    Ref<Animator> animator;
    /// Seconds between the controls coming in and the interface's permission.
    float delayCounter = 0.5f;
    /// The counter's voice.
    AudioClip clip;
    /// Seconds from the countdown's start to the track starter's "Start".
    float flagGirlDelay = 3;
    FIELDS(animator, delayCounter, clip, flagGirlDelay)

    Ref<Animator> flagGirlAnimator;
    bool canStartCounterDelay = false;
    bool canStartCounterServer = false;
    bool start = false;

    /// Camera to the player, controls in, then the interface's permission.
    Task<> StartRace();
    /// The race side's permission.
    void StartCounter();
    Task<> StartCounterAnimation();
    /// Fires "Start" on the given starter, or on the track's when none is given.
    Task<> StartFlagGirlAnimation(Ref<Animator> starter);
    /// The race has started: the countdown goes at once while below REMOVE_BEFORE of its animation.
    void RemoveCounter();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool removed = false;
};

} // namespace gf
