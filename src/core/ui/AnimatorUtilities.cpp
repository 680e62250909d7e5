/*
 * Each command first collects a list of tweens, then applies one operation to every tween in it.
 * Lists come from the current tween system by id or by target, or from the Tween components on a
 * node. Without a system the first two are empty, so commands do nothing. The waits are coroutines
 * that look again once a frame.
 */
#include "core/ui/AnimatorUtilities.h"

#include "engine/anim/TweenSystem.h"

#include <algorithm>

namespace gf {
namespace {

// One running tween is enough. An inactive tween never counts, so it cannot hold up a wait, and an
// empty list gives false.
bool Running(const AnimatorUtilities::TweenList& tweens) {
    return std::any_of(tweens.begin(), tweens.end(), [](const std::shared_ptr<Tweener>& t) {
        return t->IsActive() && (t->IsBackwards() ? t->IsPlaying() : !t->IsComplete());
    });
}

std::shared_ptr<Tweener> First(std::string_view id) {
    auto* system = TweenSystem::Current();
    return system ? system->FirstWithId(id) : nullptr;
}

void Show(const AnimatorUtilities::TweenList& tweens, bool showed) {
    for (auto& t : tweens) {
        if (showed)
            t->Restart(true);
        else
            t->PlayBackwards();
    }
}

} // namespace

AnimatorUtilities::TweenList AnimatorUtilities::WithId(std::string_view id) {
    auto* system = TweenSystem::Current();
    return system ? system->WithId(id) : TweenList{};
}

// Goes by the components on the node, whatever their tweens target. Components without an instance
// are skipped, so callers need no null check.
AnimatorUtilities::TweenList AnimatorUtilities::OfObject(Node& obj) {
    TweenList out;
    for (auto* c : obj.GetAll<Tween>())
        if (c->Instance()) out.push_back(c->Instance());
    return out;
}

// Goes by target instead: a tween started elsewhere is included if it targets this node, and one
// of the node's own that targets another is not. The node must still carry a Tween component
// itself, or the list is empty.
AnimatorUtilities::TweenList AnimatorUtilities::TargetingObject(Node& obj) {
    auto* system = TweenSystem::Current();
    if (!system || !obj.Get<Tween>()) return {};
    TweenList out;
    for (auto& t : system->Tweens())
        if (t->Target() == &obj) out.push_back(t);
    return out;
}

void AnimatorUtilities::AnimateElement(std::string_view elementName, bool showed) {
    Show(WithId(elementName), showed);
}

void AnimatorUtilities::ResetElement(std::string_view elementName) {
    for (auto& t : WithId(elementName)) t->Rewind(true);
}

void AnimatorUtilities::CompleteAnimateElementByTag(std::string_view tag) {
    for (auto& t : WithId(tag)) t->Complete();
}

void AnimatorUtilities::UpdateEndValue(std::string_view tag, std::string value) {
    for (auto& t : WithId(tag)) {
        // An unknown property gives null here, and its tween is skipped like one that is not text.
        const TweenProperty* p = TweenProperties::Find(t->Settings().property);
        if (p && p->IsText()) t->ChangeEndValue(TweenValue::Of(value));
    }
}

void AnimatorUtilities::UpdateDuration(std::string_view tag, float timeScale) {
    for (auto& t : WithId(tag)) t->SetTimeScale(timeScale);
}

bool AnimatorUtilities::DOTweenAnimationIsOff(std::string_view tag) {
    // Polled every frame by screens, so it looks in place.
    auto* system = TweenSystem::Current();
    return !system || !system->AnyPlaying(tag);
}

// Looks at the first tween only. An id that no tween carries is off but not complete, so a loop
// that waits for this to turn true would not end for it.
bool AnimatorUtilities::DOTweenAnimationIsComplete(std::string_view tag) {
    auto t = First(tag);
    return t && t->IsComplete();
}

bool AnimatorUtilities::DOTweenAnimationIsActive(std::string_view tag) {
    auto t = First(tag);
    return t && t->IsInitialized();
}

float AnimatorUtilities::DOTweenAnimationTime(std::string_view tag) {
    auto t = First(tag);
    return t ? t->Duration(true) : 0.0f;
}

// The tag is held by value because a coroutine can outlive the caller's string.
Task<> AnimatorUtilities::WaitForDOTweenAnimation(std::string tag) {
    co_await WaitForDOTweenAnimation(WithId(tag));
}

// Filters the node's own components by id, while the overload without a name picks by target, so
// the two can reach different tweens.
void AnimatorUtilities::AnimateElementByObject(const Ref<Node>& obj, std::string_view elementName, bool showed) {
    Node* n = obj.Get();
    if (!n) return;
    TweenList matching;
    for (auto& t : OfObject(*n))
        if (t->Id() == elementName) matching.push_back(t);
    Show(matching, showed);
}

void AnimatorUtilities::AnimateElementByObject(const Ref<Node>& obj, bool showed) {
    if (Node* n = obj.Get()) Show(TargetingObject(*n), showed);
}

void AnimatorUtilities::ResetElementByObject(const Ref<Node>& obj) {
    Node* n = obj.Get();
    if (!n) return;
    auto components = n->GetAll<Tween>();
    // When several tweens drive the same property, the first component's start value is written
    // last and is the one that remains.
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto& t = (*it)->Instance(); t && t->IsInitialized()) t->Rewind(true);
}

void AnimatorUtilities::CompleteAnimateElementByObject(const Ref<Node>& obj) {
    if (Node* n = obj.Get())
        for (auto& t : TargetingObject(*n)) t->Complete();
}

// Only the first Tween component is asked; others on the node may be playing while this is false.
bool AnimatorUtilities::IsPlayingAnimateElementByObject(const Ref<Node>& obj) {
    Node* n = obj.Get();
    Tween* first = n ? n->Get<Tween>() : nullptr;
    return first && first->Instance() && first->Instance()->IsPlaying();
}

bool AnimatorUtilities::IsInitializedAnimateElementByObject(const Ref<Node>& obj) {
    Node* n = obj.Get();
    Tween* first = n ? n->Get<Tween>() : nullptr;
    return first && first->Instance() && first->Instance()->IsInitialized();
}

Task<> AnimatorUtilities::WaitForDOTweenAnimation(Ref<Node> obj) {
    Node* n = obj.Get();
    co_await WaitForDOTweenAnimation(n ? OfObject(*n) : TweenList{});
}

Task<> AnimatorUtilities::WaitForDOTweenAnimation(TweenList tweens) {
    if (tweens.empty()) co_return;
    // The look happens before the frame wait and is acted on after it. If the tweens run now and
    // have ended by the next frame, the wait returns on the frame after that. A list with nothing
    // running still costs one frame; an empty one costs none.
    bool running = Running(tweens);
    for (;;) {
        co_await NextFrame();
        if (!running) co_return;
        running = Running(tweens);
    }
}

Task<> AnimatorUtilities::WaitForAnimation(Ref<Animator> animator, std::string name, float pct) {
    co_await NextFrame();
    for (;;) {
        auto state = animator->GetCurrentState(0);
        // Both conditions must hold in the same look. If the state is left before pct is reached,
        // the wait goes on until it is entered again.
        if (state.IsName(name) && state.normalizedTime >= pct) co_return;
        co_await NextFrame();
    }
}

} // namespace gf
