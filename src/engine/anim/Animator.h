#pragma once
// Named states with clips on layers, driven by parameters: bools, numbers, integers and latched triggers.
// A trigger stays set until a transition uses it. Normalised time counts plays and runs past 1.
// Animators advance in the animation phase; layers above the first blend over it by their weight.

#include "engine/anim/AnimatorTypes.h"
#include "engine/anim/Listeners.h"
#include "engine/anim/TweenSystem.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class Animator final : public Behaviour, public Animated {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    float speed = 1;
    bool unscaledTime = false;
    FIELDS(parameters, layers, speed, unscaledTime)

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Enters a state at once, at a normalised time.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// What a layer plays; an empty name when the layer does not exist.
    AnimatorStateInfo GetCurrentState(int layer) const;
    int LayerCount() const { return int(layers.size()); }
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Moves time on by the given seconds (0 applies the current pose at once).
    void Advance(float seconds);

    /// Clip events by name, as the state's time passes them.
    Listeners<const std::string&> onEvent;

    void Animate(float scaledSeconds, float unscaledSeconds) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct BoundCurve {
        Ref<Node> node;
        const TweenProperty* property = nullptr;
        glm::vec4 base{}; // fills the components an absolute key leaves out
        std::vector<glm::vec4> keys;
        OffsetWriter offsets;
    };
    /// A transition with its names looked up once, at creation, so that the frame asks by index. Its lists sit
    /// in `bound` from `at`: a flag per state of its layer, whether it may leave that state; then per
    /// condition the first parameter of its name (-1: none), the count of triggers of that name and their indices.
    struct BoundTransition {
        int to = -1;
        int at = 0;
    };
    struct LayerState {
        int state = -1;
        float time = 0; // seconds into the state
        bool entered = true;
        std::vector<std::vector<BoundCurve>> curves; // per state, per curve
        int firstTransition = 0;                     // in `transitions`
    };

    int Find(std::string_view name, AnimatorParameterType type) const;
    int FindState(int layer, std::string_view name) const;
    bool Passes(const AnimatorTransition& t, int layer, const BoundTransition& b) const;
    void Enter(int layer, int state, float seconds);
    void FireEvents(int layer, float from, float to);
    void ApplyPose();
    void BindTransitions();

    std::vector<float> values;
    std::vector<BoundTransition> transitions; // every layer's, in order
    std::vector<int> bound;
    std::vector<LayerState> live;
    bool registered = false;
};

} // namespace gf
