#pragma once
// The animation module's frame service. In the animation phase of each frame it advances every live tween,
// in the order they were created, then every animator, skeleton and particle system that is enabled.

#include "engine/anim/Tweener.h"
#include "engine/scene/World.h"

#include <memory>
#include <string_view>
#include <vector>

namespace gf {

/// Something that advances once a frame in the animation phase.
class Animated {
public:
    virtual ~Animated() = default;
    virtual void Animate(float scaledSeconds, float unscaledSeconds) = 0;
};

class TweenSystem final : public Subsystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;

    /// The one that runs; null when none exists.
    static TweenSystem* Current();

    void Animate() override;

    /// Room for this many tweens, so that opening screens does not grow the list.
    void Reserve(size_t count) { tweens.reserve(count); }
    /// Tweens join when their component creates them and leave when killed.
    void Add(std::shared_ptr<Tweener> tween);
    /// Whether any live tween carrying the id plays; looks without copying.
    bool AnyPlaying(std::string_view id) const;
    /// Live tweens in creation order: the order "the first tween of an id" refers to.
    std::vector<std::shared_ptr<Tweener>> Tweens() const;
    std::vector<std::shared_ptr<Tweener>> WithId(std::string_view id) const;
    /// The first live tween carrying the id; null when none does.
    std::shared_ptr<Tweener> FirstWithId(std::string_view id) const;

    void AddAnimated(Animated& a);
    void RemoveAnimated(Animated& a);

private:
    std::vector<std::shared_ptr<Tweener>> tweens;
    /// Each with the object it belongs to, found once here: a cross-cast every frame for each of some hundreds
    /// of particle systems was a tenth of a race's logic.
    struct Entry {
        Animated* animated;
        const Object* owner;
    };
    std::vector<Entry> animated;
};

} // namespace gf
