/*
 * Adjusts skeletons once they are ready: a fixed tint, slots that glow with an animated intensity,
 * and a random change of playback speed. skeletonOn finds the skeleton for all of them and raises
 * an error if there is none. For the glow, a tween or clip writes lightIntensity through the
 * registered property, and SpineLights::Update carries the new value to the slots.
 */
#include "core/ambience/SkeletonDecor.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/TweenProperty.h"
#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(SpineColor);
GF_BEHAVIOUR(SpineLights);
GF_BEHAVIOUR(SpineAnimationRandom);
GF_BEHAVIOUR(SpineAnimationUIRandom);

namespace {

/// The woken skeleton on a node, of the given component kind.
template <class Holder = SkeletonHolder>
Holder& skeletonOn(Node& node) {
    // The cast also accepts derived kinds, and a skeleton that is not valid yet is passed over.
    // Callers narrow Holder when only one kind will do.
    for (auto& b : node.Behaviours())
        if (auto* h = dynamic_cast<Holder*>(b.get()); h && h->IsValid()) return *h;
    throw NullReferenceError("needs a skeleton with its data on its node");
}

// Lets an animator clip (or a tween) drive the glow: property="lightIntensity".
struct LightIntensity : TweenProperty {
    std::string Missing(const Node& n) const override {
        return n.Get<SpineLights>() ? "" : "the node has no SpineLights";
    }
    // Read and Write use the component unchecked, so the node must have SpineLights; Missing
    // reports when it does not.
    glm::vec4 Read(Node& n) const override { return {n.Get<SpineLights>()->lightIntensity, 0, 0, 0}; }
    void Write(Node& n, glm::vec4 v) const override { n.Get<SpineLights>()->lightIntensity = v.x; }
};

// The initialiser runs with the file's other statics, which registers the property without any
// explicit call.
const bool lightIntensityRegistered = [] {
    TweenProperties::Add("lightIntensity", std::make_unique<LightIntensity>());
    return true;
}();

void shiftTrack0(SkeletonHolder& holder, float range) {
    // Added to the entry's own scale: 1 with a range of 0.2 ends between 0.8 and 1.2. An empty
    // track is left alone.
    if (TrackEntry* entry = holder.State().GetCurrent(0)) entry->timeScale += Random::Global().Range(-range, range);
}

} // namespace

void SpineColor::Start() {
    skeletonOn(node()).GetSkeleton()->color = myColor;
}

void SpineLights::Start() {
    holder = &skeletonOn(node());
    // Names are checked before anything is painted, so a misspelt slot fails at start instead of
    // staying unlit.
    for (auto& name : slotName)
        if (!holder->GetSkeleton()->FindSlot(name))
            throw NullReferenceError("the skeleton has no slot '" + name + "' to light");
    Paint(0);
}

void SpineLights::Update() {
    // Slots are repainted only when the intensity differs from the last one painted by Update.
    if (!holder || lightIntensity == currentValue) return;
    Paint(lightIntensity);
    currentValue = lightIntensity;
}

void SpineLights::Paint(float alpha) {
    // Replaces the slot's whole colour with white at this alpha, so a tint set on the slot is
    // lost.
    for (auto& name : slotName)
        if (Slot* slot = holder->GetSkeleton()->FindSlot(name)) slot->color = Color(1, 1, 1, alpha);
}

void SpineAnimationRandom::Start() {
    shiftTrack0(skeletonOn<WorldSkeleton>(node()), timeScaleRange);
}

void SpineAnimationUIRandom::Start() {
    shiftTrack0(skeletonOn<SkeletonGraphic>(node()), timeScaleRange);
}

} // namespace gf
