/*
 * Runs layered state machines that pose nodes through property curves and named motions. Awake
 * resolves names to nodes, properties and indices, and BindTransitions packs the transition tests
 * into flat arrays, so that Advance needs no name lookups for them. Advance moves each layer's
 * time, fires events, applies the pose, then takes at most one transition per layer and applies
 * the pose again if a state changed. Parameters set from outside are kept in one array of numbers
 * and are read when transitions are tested. OnEnable registers with the tween system, and Animate
 * picks the clock and calls Advance.
 */
#include "engine/anim/Animator.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(Animator);

namespace {

float StateLength(const AnimatorState& s) {
    // Lengths are used as divisors, so an empty state counts as a tenth of a millisecond.
    return s.length > 1e-4f ? s.length : 1e-4f;
}

// Linear between keys; before the first and after the last the end keys hold.
glm::vec4 Sample(const std::vector<float>& times, const std::vector<glm::vec4>& keys, float t) {
    // Expects ascending times, one per key. With keys 2 at 0 s and 4 at 0.5 s, t = 0.25 gives f =
    // 0.5 and the value 3.
    if (keys.empty()) return {};
    if (t <= times.front()) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= times[i]) {
            float span = times[i] - times[i - 1];
            float f = span > 0 ? (t - times[i - 1]) / span : 1;
            return keys[i - 1] + (keys[i] - keys[i - 1]) * f;
        }
    }
    return keys.back();
}

} // namespace

void Animator::Awake() {
    // Live values start from the authored ones; the authored parameters are not changed by the
    // setters.
    values.clear();
    for (auto& p : parameters) values.push_back(p.value);
    live.assign(layers.size(), {});
    for (size_t l = 0; l < layers.size(); ++l) live[l].curves.reserve(layers[l].states.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        auto& layer = layers[l];
        auto& ls = live[l];
        for (auto& t : layer.transitions) {
            // An empty source name means the transition may leave from several states, so only a
            // named one is looked up.
            if (!t.from.empty() && FindState(int(l), t.from) < 0)
                Log::Error("{}: a transition leaves '{}', which layer '{}' lacks", DebugPath(), t.from, layer.name);
            if (FindState(int(l), t.to) < 0)
                Log::Error("{}: a transition enters '{}', which layer '{}' lacks", DebugPath(), t.to, layer.name);
            for (auto& c : t.conditions)
                if (std::none_of(parameters.begin(), parameters.end(), [&](auto& p) { return p.name == c.parameter; }))
                    Log::Error("{}: a transition tests '{}', which is no parameter", DebugPath(), c.parameter);
        }
        for (auto& state : layer.states) {
            std::vector<BoundCurve> bound;
            bound.reserve(state.curves.size());
            for (auto& c : state.curves) {
                BoundCurve b;
                Node* n = ResolvePath(&node(), c.target);
                b.property = TweenProperties::Find(c.property);
                if (!n || !b.property || c.times.size() != c.values.size()) {
                    Log::Error("{}: state '{}' has a curve on '{}' {} that cannot play", DebugPath(), state.name,
                               c.target, c.property);
                    // A null property marks a curve that ApplyPose skips. The entry is still
                    // stored, because bound curves are matched to authored ones by index.
                    b.property = nullptr;
                } else if (auto why = b.property->Missing(*n); !why.empty()) {
                    Log::Error("{}: state '{}' cannot animate {}: {}", DebugPath(), state.name, c.property, why);
                    b.property = nullptr;
                } else {
                    b.node = n;
                    // The value on waking is what keys of a non-relative property are completed
                    // against; relative keys are offsets, so they are completed against zero.
                    b.base = b.property->Read(*n);
                    b.keys.reserve(c.values.size());
                    for (auto& v : c.values)
                        b.keys.push_back(b.property->Complete(v, b.property->Relative() ? glm::vec4(0) : b.base));
                }
                bound.push_back(std::move(b));
            }
            ls.curves.push_back(std::move(bound));
        }
        // Without a named default the first state starts. A layer with no states, or with an
        // unknown default, gets -1 and is passed over by Advance and ApplyPose.
        int first =
            layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : FindState(int(l), layer.defaultState);
        if (!layer.defaultState.empty() && first < 0)
            Log::Error("{}: layer '{}' has no default state '{}'", DebugPath(), layer.name, layer.defaultState);
        ls.state = first;
    }
    BindTransitions();
}

// Each transition owns a run of numbers in `bound`: one flag per state of its layer, then for each
// condition the parameter index, a trigger count and that many trigger indices. With two states,
// leaving the first, and one condition on a trigger at index 3, the run is 1, 0, 3, 1, 3. Passes
// and Advance walk this same layout, so a change here must be made there too.
void Animator::BindTransitions() {
    auto triggersNamed = [&](const std::string& name) {
        int n = 0;
        // Several triggers may share a name; each of them is listed so that they are spent
        // together.
        for (auto& p : parameters) n += p.name == name && p.type == AnimatorParameterType::Trigger ? 1 : 0;
        return n;
    };
    // Sized first: an animator made during a race asks the heap twice, not once per transition.
    size_t count = 0, size = 0;
    for (auto& layer : layers)
        for (auto& t : layer.transitions) {
            ++count;
            size += layer.states.size();
            // Two fixed numbers per condition, the index and the count, plus the trigger indices.
            for (auto& c : t.conditions) size += 2 + size_t(triggersNamed(c.parameter));
        }
    transitions.clear();
    bound.clear();
    transitions.reserve(count);
    bound.reserve(size);
    for (size_t l = 0; l < layers.size(); ++l) {
        auto& layer = layers[l];
        // Transitions of the layers lie one after another, so a layer needs only its starting
        // index to find its own.
        live[l].firstTransition = int(transitions.size());
        for (auto& t : layer.transitions) {
            transitions.push_back({FindState(int(l), t.to), int(bound.size())});
            // A transition without a source may leave any state but its own target, which keeps it
            // from restarting that state while its conditions hold.
            for (auto& state : layer.states)
                bound.push_back(t.from.empty() ? t.to != state.name : t.from == state.name);
            for (auto& c : t.conditions) {
                auto named = [&](auto& p) { return p.name == c.parameter; };
                auto it = std::find_if(parameters.begin(), parameters.end(), named);
                // An unknown parameter becomes -1, which makes Passes refuse the transition.
                bound.push_back(it == parameters.end() ? -1 : int(it - parameters.begin()));
                bound.push_back(triggersNamed(c.parameter));
                for (size_t i = 0; i < parameters.size(); ++i)
                    if (parameters[i].name == c.parameter && parameters[i].type == AnimatorParameterType::Trigger)
                        bound.push_back(int(i));
            }
        }
    }
}

void Animator::OnEnable() {
    if (auto* s = TweenSystem::Current()) {
        s->AddAnimated(*this);
        // Remembers that registration really happened, so OnDisable removes only what was added.
        registered = true;
    }
}

void Animator::OnDisable() {
    if (auto* s = TweenSystem::Current(); s && registered) s->RemoveAnimated(*this);
    registered = false;
}

void Animator::OnDestroy() {
    // Harmless after an earlier disable, since `registered` is false by then.
    OnDisable();
}

// The first parameter of that name decides. A missing name or a wrong type is logged and gives -1,
// on which setters do nothing and getters return false or zero.
int Animator::Find(std::string_view name, AnimatorParameterType type) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) {
            if (parameters[i].type != type)
                Log::Error("{}: the parameter '{}' is of another type", DebugPath(), std::string(name));
            return parameters[i].type == type ? int(i) : -1;
        }
    Log::Error("{}: the animator has no parameter '{}'", DebugPath(), std::string(name));
    return -1;
}

// Stays silent on failure; callers log where a missing state matters.
int Animator::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(layers.size())) return -1;
    auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Find(name, AnimatorParameterType::Bool); i >= 0) values[size_t(i)] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Find(name, AnimatorParameterType::Bool);
    return i >= 0 && values[size_t(i)] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Find(name, AnimatorParameterType::Float); i >= 0) values[size_t(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Find(name, AnimatorParameterType::Float);
    return i >= 0 ? values[size_t(i)] : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Integers share the float array with the other kinds and are cast back on reading.
    if (int i = Find(name, AnimatorParameterType::Int); i >= 0) values[size_t(i)] = float(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = Find(name, AnimatorParameterType::Int);
    return i >= 0 ? int(values[size_t(i)]) : 0;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that tests it is taken or ResetTrigger clears it.
    if (int i = Find(name, AnimatorParameterType::Trigger); i >= 0) values[size_t(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Find(name, AnimatorParameterType::Trigger); i >= 0) values[size_t(i)] = 0;
}

// Switches at once, without testing transitions. A normalized time of 0.5 in a 2 s state starts at
// 1 s, and events before that point are not fired.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int s = FindState(layer, state);
    if (s < 0) return Log::Error("{}: layer {} has no state '{}'", DebugPath(), layer, std::string(state));
    Enter(layer, s, normalizedTime * StateLength(layers[size_t(layer)].states[size_t(s)]));
}

AnimatorStateInfo Animator::GetCurrentState(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= int(live.size()) || live[size_t(layer)].state < 0) return info;
    auto& ls = live[size_t(layer)];
    auto& s = layers[size_t(layer)].states[size_t(ls.state)];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    // Counts plays and is not wrapped: 3 s into a looping 2 s state reads 1.5.
    info.normalizedTime = ls.time / StateLength(s);
    return info;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Has no effect on the pose for layer 0, which ApplyPose plays at full weight.
    At(layers, layer).weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    return At(layers, layer).weight;
}

void Animator::Enter(int layer, int state, float seconds) {
    auto& ls = live[size_t(layer)];
    ls.state = state;
    ls.time = seconds;
    // Lets the next FireEvents report an event at time 0, which its open lower bound would
    // otherwise leave out.
    ls.entered = true;
}

// True when the conditions hold together, and so also when there are none. Exit time and source
// state are tested by the caller.
bool Animator::Passes(const AnimatorTransition& t, int layer, const BoundTransition& b) const {
    // Skips the per-state flags to reach the first condition's numbers.
    size_t at = size_t(b.at) + layers[size_t(layer)].states.size();
    for (auto& c : t.conditions) {
        int parameter = bound[at];
        // Moves on before any test can leave the loop body, past the index, the count and the
        // listed triggers.
        at += 2 + size_t(bound[at + 1]);
        if (parameter < 0) return false;
        float v = values[size_t(parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = v != 0;
            break;
        case ConditionMode::IfNot:
            ok = v == 0;
            break;
        case ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case ConditionMode::Less:
            ok = v < c.threshold;
            break;
        case ConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case ConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Reports events later than `from` and up to and including `to`, so consecutive steps neither miss
// nor repeat one. In a looping 1 s state, going from 0.9 to 2.1 fires an event at 0.5 once, at
// 1.5, and an event at 0 twice, at 1 and 2.
void Animator::FireEvents(int layer, float from, float to) {
    auto& ls = live[size_t(layer)];
    auto& s = layers[size_t(layer)].states[size_t(ls.state)];
    if (s.events.empty()) return;
    float len = StateLength(s);
    // A state that does not loop has only play 0; once its time is past the length, the loop below
    // does not run.
    int lastPlay = s.loop ? int(std::floor(to / len)) : 0;
    for (int k = int(std::floor(from / len)); k <= lastPlay; ++k)
        for (auto& e : s.events) {
            float at = float(k) * len + e.time;
            bool atEntry = ls.entered && k == 0 && e.time <= 0 && from <= 0;
            if ((at > from && at <= to) || atEntry) onEvent.Invoke(e.name);
        }
}

void Animator::Advance(float seconds) {
    for (int l = 0; l < int(layers.size()); ++l) {
        auto& ls = live[size_t(l)];
        if (ls.state < 0) continue;
        auto& state = layers[size_t(l)].states[size_t(ls.state)];
        float before = ls.time;
        ls.time += seconds * state.speed;
        // A step of zero still fires the entry events of a state just entered, but no others.
        if (seconds > 0 || ls.entered) FireEvents(l, before, ls.time);
        ls.entered = false;
    }
    // A state that is left this frame still shows where it ended.
    ApplyPose();
    // Events and the pose of the layers are done before any transition is tested, so parameters
    // set by event listeners count in this same frame.
    bool changed = false;
    for (int l = 0; l < int(layers.size()); ++l) {
        auto& ls = live[size_t(l)];
        if (ls.state < 0) continue;
        auto& state = layers[size_t(l)].states[size_t(ls.state)];

        // One transition a frame per layer, the first listed that passes.
        float normalized = ls.time / StateLength(state);
        auto& authored = layers[size_t(l)].transitions;
        for (size_t k = 0; k < authored.size(); ++k) {
            auto& t = authored[k];
            auto& b = transitions[size_t(ls.firstTransition) + k];
            // The flag for the current state tells whether this transition may leave it.
            if (!bound[size_t(b.at + ls.state)]) continue;
            // With neither an exit time nor conditions the transition waits for one full play;
            // with conditions and a negative exit time it may go at any moment.
            float exitTime = t.exitTime < 0 && t.conditions.empty() ? 1.0f : t.exitTime;
            if (exitTime >= 0 && normalized < exitTime) continue;
            if (!Passes(t, l, b)) continue;
            int next = b.to;
            // A missing target does not end the search; later transitions still get their turn.
            if (next < 0) continue;
            // A trigger is spent by the transition that uses it.
            size_t at = size_t(b.at) + layers[size_t(l)].states.size();
            // Clears the triggers listed for each condition, whatever its mode. Layers further on
            // then see them as already spent.
            for (size_t c = 0; c < t.conditions.size(); ++c) {
                size_t spent = size_t(bound[at + 1]);
                for (size_t i = 0; i < spent; ++i) values[size_t(bound[at + 2 + i])] = 0;
                at += 2 + spent;
            }
            // The time past the exit carries over, so a chain of short states keeps its rhythm.
            float carry = exitTime >= 0 ? std::max(0.0f, ls.time - exitTime * StateLength(state)) : 0;
            // Leaving a 0.5 s state at 0.53 s with exit time 1 starts the next state at 0.03 s.
            Enter(l, next, carry);
            // Events inside the carried time fire now, and clearing `entered` afterwards keeps the
            // entry events from firing again on the next step.
            FireEvents(l, 0, carry);
            ls.entered = false;
            changed = true;
            break;
        }
    }
    // Shows the new state in this frame instead of the next.
    if (changed) ApplyPose();
}

// Layers are written in order, so a later one blends over what earlier ones have just set.
void Animator::ApplyPose() {
    auto* motion = node().Get<AnimatorMotionTarget>();
    for (int l = 0; l < int(layers.size()); ++l) {
        auto& ls = live[size_t(l)];
        auto& layer = layers[size_t(l)];
        if (ls.state < 0) continue;
        float w = l == 0 ? 1.0f : layer.weight;
        if (w <= 0) continue;
        auto& state = layer.states[size_t(ls.state)];
        float len = StateLength(state);
        // Loops wrap, others hold their last moment. At 2.5 s a 2 s state samples 0.5 when looping
        // and 2 when not.
        float local = state.loop ? std::fmod(ls.time, len) : std::min(ls.time, len);
        // The motion gets the unwrapped time together with the loop flag, unlike the curves.
        if (motion && !state.motion.empty()) motion->ApplyMotion(l, state.motion, ls.time, state.loop, w);
        for (size_t c = 0; c < state.curves.size(); ++c) {
            auto& b = ls.curves[size_t(ls.state)][c];
            // The node is looked up again on each pose, and a curve whose node is gone is skipped.
            Node* n = b.node.Get();
            if (!b.property || !n || b.property->IsText()) continue;
            glm::vec4 v = Sample(state.curves[c].times, b.keys, local);
            if (b.property->Relative()) {
                // Relative values are offsets, so the weight scales them directly instead of
                // blending toward a target.
                b.offsets.Write(*b.property, *n, v * w);
            } else {
                glm::vec4 current = b.property->Read(*n);
                // A current value of 10 and a target of 20 at weight 0.25 give 12.5; at full
                // weight the target is written exactly.
                b.property->Write(*n, w >= 1 ? v : current + (v - current) * w);
            }
        }
    }
}

void Animator::Animate(float scaledSeconds, float unscaledSeconds) {
    if (!IsActiveAndEnabled()) return;
    // The animator's speed multiplies each state's own: 2 here and 0.5 there play at the normal
    // rate.
    Advance((unscaledTime ? unscaledSeconds : scaledSeconds) * speed);
}

} // namespace gf
