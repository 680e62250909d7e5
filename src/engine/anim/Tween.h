#pragma once
// A tween authored on a node: content places one per animation, each with a string id.
//
//   <Tween id="StoreItemConfirm" property="scale" from="0.8" to="1" duration="0.25" ease="OutBack"/>
//   <Tween id="ConnectionLost" preset="rise" delay="0.1"/>
//
// The tween is created when the component wakes and killed when it is destroyed; it survives completion.

#include "engine/anim/TweenPresets.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace gf {

class Tween final : public Behaviour, public TweenSettings {
public:
    std::string id;
    TweenPresetName preset;

    Tween() { preset.into = this; }

    // The preset comes first, so that the attributes written beside it override it.
    template <class Visitor>
    void VisitFields(Visitor& visitor) {
        visitor("preset", preset);
        visitor("id", id);
        TweenSettings::VisitFields(visitor);
    }

    /// The tween; null until the component wakes, or when its property does not fit the node.
    const std::shared_ptr<Tweener>& Instance() const { return tween; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Tweener> tween;
};

} // namespace gf
