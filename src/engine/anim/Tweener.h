#pragma once
// One running tween: a property of a node moved from one value to another over time.
//
// The timeline is the delay, then `loops` plays of `duration` seconds (-1 loops forever). Going backwards
// skips the delay and stops at the start. A tween stays alive when it completes, so it can be played again;
// it is killed with the component that owns it.

#include "engine/anim/Ease.h"
#include "engine/anim/Listeners.h"
#include "engine/anim/TweenProperty.h"
#include "engine/scene/Ref.h"

#include <string>

namespace gf {

enum class LoopType { Restart, Yoyo };

/// What a tween does; content sets it on a Tween component or in a theme preset.
struct TweenSettings {
    TweenPropertyName property = "offset";
    /// Unset: the value the node has when the tween starts up.
    TweenValue from;
    TweenValue to;
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float timeScale = 1;
    /// Runs on unscaled time: pause menus animate while the game stands still.
    bool unscaledTime = false;
    bool playOnStart = true;
    FIELDS(property, from, to, duration, delay, ease, overshoot, loops, loopType, timeScale, unscaledTime, playOnStart)
};

class Tweener {
public:
    Tweener(std::string id, TweenSettings settings, Node& target, const TweenProperty& property);

    const std::string& Id() const { return id; }
    Node* Target() const { return target.Get(); }
    const TweenSettings& Settings() const { return settings; }

    // --- States ---
    /// Alive: not killed.
    bool IsActive() const { return active; }
    /// Has started up: played, rewound or jumped at least once.
    bool IsInitialized() const { return initialized; }
    /// Running, its delay included; false when paused, complete or back at the start.
    bool IsPlaying() const { return playing; }
    bool IsBackwards() const { return backwards; }
    /// Has reached its end going forwards.
    bool IsComplete() const { return complete; }
    /// Seconds of all plays (infinite when it loops forever), without the delay.
    float Duration(bool includeLoops = true) const;
    /// Seconds into the plays, without the delay.
    float Elapsed() const { return float(elapsed); }
    int CompletedLoops() const;

    // --- Control ---
    /// Back to the start and forwards again, the delay included unless asked otherwise.
    void Restart(bool includeDelay = true);
    /// Towards the start from where it stands.
    void PlayBackwards();
    /// Towards the end from where it stands.
    void PlayForward();
    /// Resumes in its current direction.
    void Play();
    void Pause();
    /// To the start, paused; the delay plays again on the next start unless asked otherwise.
    void Rewind(bool includeDelay = true);
    /// To the end, paused (a tween that loops forever has no end and is left alone).
    void Complete();
    /// To a time within the plays.
    void Goto(float seconds, bool andPlay = false);
    /// A new end value, keeping the duration and the start value.
    void ChangeEndValue(TweenValue value);
    void SetTimeScale(float scale) { settings.timeScale = scale; }
    /// Ends it for good; the tween system drops it.
    void Kill();

    /// The tween system's frame: scaled and unscaled seconds.
    void Advance(float scaledSeconds, float unscaledSeconds);

    /// When it starts moving: after its delay, and each time it resumes.
    Listeners<> onPlay;
    /// When rewound, or when it reaches its start going backwards.
    Listeners<> onRewind;
    /// When it reaches its end going forwards.
    Listeners<> onComplete;

private:
    void Startup();
    void Apply();
    void SetPlaying(bool play);
    float Progress() const;

    std::string id;
    TweenSettings settings;
    Ref<Node> target;
    const TweenProperty* property;
    glm::vec4 fromValue{}, toValue{};
    OffsetWriter offsets;
    std::string fromText, toText;
    double elapsed = 0;
    float delayElapsed = 0;
    bool active = true, initialized = false, playing = false, backwards = false, complete = false;
};

/// Text typed out by progress: the first part of `to`, the rest still showing `from`; counts UTF-8 characters.
std::string TypedText(const std::string& from, const std::string& to, float progress);

} // namespace gf

GF_ENUM_NAMES(gf::LoopType, Restart, Yoyo);
