#pragma once
// How the game shows and hides its panels: every call drives the authored tweens that carry an id, or the
// tweens of one object. Showing restarts them, delays included; hiding plays them backwards from where they
// stand. An id that no tween carries, a null object or one without tweens is left alone.
//
//   AnimatorUtilities::AnimateElement("GameControl", false);
//   AnimatorUtilities::AnimateElement("GameMap", false);
//   co_await AnimatorUtilities::WaitForDOTweenAnimation("GameControl");

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class AnimatorUtilities {
public:
    using TweenList = std::vector<std::shared_ptr<Tweener>>;

    // --- By id ---
    static void AnimateElement(std::string_view elementName, bool showed);
    static void ResetElement(std::string_view elementName);
    static void DOTweenAnimationRewind(std::string_view tag) { ResetElement(tag); }
    static void CompleteAnimateElementByTag(std::string_view tag);
    /// A new end value for the text tweens of the id; the others are left as they are.
    static void UpdateEndValue(std::string_view tag, std::string value);
    /// The time scale of every tween of the id.
    static void UpdateDuration(std::string_view tag, float timeScale);
    /// True when no tween of the id plays, or none carries it.
    static bool DOTweenAnimationIsOff(std::string_view tag);
    static bool DOTweenAnimationIsComplete(std::string_view tag);
    /// Whether the first tween of the id has been initialised.
    static bool DOTweenAnimationIsActive(std::string_view tag);
    /// Seconds of the first tween of the id, loops included; 0 when none carries it.
    static float DOTweenAnimationTime(std::string_view tag);
    /// Until the tweens that carry the id now have finished running.
    static Task<> WaitForDOTweenAnimation(std::string tag);

    // --- By object ---
    static void AnimateElementByObject(const Ref<Node>& obj, std::string_view elementName, bool showed);
    /// Every tween of the object, whatever its id.
    static void AnimateElementByObject(const Ref<Node>& obj, bool showed);
    /// Rewinds the initialised tweens of the object, last component first.
    static void ResetElementByObject(const Ref<Node>& obj);
    static void DOTweenAnimationRewindByObject(const Ref<Node>& obj) { ResetElementByObject(obj); }
    static void CompleteAnimateElementByObject(const Ref<Node>& obj);
    static bool IsPlayingAnimateElementByObject(const Ref<Node>& obj);
    static bool IsInitializedAnimateElementByObject(const Ref<Node>& obj);
    static Task<> WaitForDOTweenAnimation(Ref<Node> obj);

    // --- Other waits ---
    /// Looks once a frame; ends one frame after a look that finds none of them running. A forwards tween
    /// runs until complete (also while paused); a backwards one only while it plays.
    static Task<> WaitForDOTweenAnimation(TweenList tweens);
    /// Until layer 0 of the animator is in the state `name` at a normalised time of at least `pct`.
    static Task<> WaitForAnimation(Ref<Animator> animator, std::string name, float pct);

private:
    static TweenList WithId(std::string_view id);
    static TweenList OfObject(Node& obj);
    static TweenList TargetingObject(Node& obj);
};

} // namespace gf
