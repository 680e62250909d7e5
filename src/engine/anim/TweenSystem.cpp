/*
 * Advances the tweens and then the other animated components once a frame, each behind
 * World::Guard. Both lists may change while they are walked, because callbacks can create, kill,
 * enable or disable things. Entries are therefore visited by index, only marked dead during the
 * walk, and erased once it is over. The lookups skip tweens that are killed but not yet erased.
 */
#include "engine/anim/TweenSystem.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace gf {
namespace {
TweenSystem* current = nullptr;
}

TweenSystem::TweenSystem() {
    current = this;
}

TweenSystem::~TweenSystem() {
    // A newer system may have taken the place already; it must not be cleared by the old one going
    // away.
    if (current == this) current = nullptr;
}

TweenSystem* TweenSystem::Current() {
    return current;
}

void TweenSystem::Animate() {
    float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // Tweens created by a callback in this pass start moving next frame.
    size_t count = tweens.size();
    for (size_t i = 0; i < count && i < tweens.size(); ++i) {
        // A copy, because a callback may add a tween and reallocate the list; it also keeps this
        // tween alive through its own callbacks.
        auto t = tweens[i];
        World::Guard(t->Target(), "a tween", [&] { t->Advance(scaled, unscaled); });
    }
    // Only killed tweens leave. Finished and paused ones stay listed and can be played again.
    std::erase_if(tweens, [](const std::shared_ptr<Tweener>& t) { return !t->IsActive(); });

    // The size is read afresh each round, so a component enabled during this pass is animated in
    // the same frame, unlike a new tween.
    for (size_t i = 0; i < animated.size(); ++i)
        if (Animated* a = animated[i].animated)
            World::Guard(animated[i].owner, "animation", [&] { a->Animate(scaled, unscaled); });
    std::erase_if(animated, [](const Entry& e) { return !e.animated; });
}

void TweenSystem::Add(std::shared_ptr<Tweener> tween) {
    tweens.push_back(std::move(tween));
}

std::vector<std::shared_ptr<Tweener>> TweenSystem::Tweens() const {
    std::vector<std::shared_ptr<Tweener>> out;
    for (auto& t : tweens)
        if (t->IsActive()) out.push_back(t);
    return out;
}

std::vector<std::shared_ptr<Tweener>> TweenSystem::WithId(std::string_view id) const {
    std::vector<std::shared_ptr<Tweener>> out;
    for (auto& t : tweens)
        if (t->IsActive() && t->Id() == id) out.push_back(t);
    return out;
}

bool TweenSystem::AnyPlaying(std::string_view id) const {
    for (auto& t : tweens)
        if (t->IsActive() && t->IsPlaying() && t->Id() == id) return true;
    return false;
}

std::shared_ptr<Tweener> TweenSystem::FirstWithId(std::string_view id) const {
    for (auto& t : tweens)
        if (t->IsActive() && t->Id() == id) return t;
    return nullptr;
}

void TweenSystem::AddAnimated(Animated& a) {
    // Adding the same component twice has no effect; a second entry would advance it twice a
    // frame.
    if (std::none_of(animated.begin(), animated.end(), [&](const Entry& e) { return e.animated == &a; }))
        animated.push_back({&a, dynamic_cast<const Object*>(&a)});
}

void TweenSystem::RemoveAnimated(Animated& a) {
    // Cleared in place: the list may be being walked right now.
    for (auto& e : animated)
        if (e.animated == &a) e = {};
}

} // namespace gf
