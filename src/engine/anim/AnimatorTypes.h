#pragma once
// What content writes inside an <Animator>: parameters, layers of states with their clips, transitions.
//
//   <Animator>
//     <parameters><item name="Drop" type="Trigger"/><item name="Speed" type="Float"/></parameters>
//     <layers><item name="Base" defaultState="Up">
//       <states>
//         <item name="Up" length="1" loop="true"/>
//         <item name="Down" length="0.4">
//           <curves><item target="Plate" property="rotation" times="0;0.4" values="0;-90"/></curves>
//           <events><item time="0.4" name="Landed"/></events>
//         </item>
//       </states>
//       <transitions>
//         <item from="Up" to="Down"><conditions><item parameter="Drop" mode="If"/></conditions></item>
//         <item from="Down" to="Up" exitTime="1"/>
//       </transitions>
//     </item></layers>
//   </Animator>

#include "engine/anim/TweenProperty.h"

#include <string>
#include <vector>

namespace gf {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Starting value: 0 or 1 for bools and triggers.
    float value = 0;
    FIELDS(name, type, value)
};

/// Values of keys as one attribute, separated by ';': "0 0; 0 -10".
struct TweenValueList : std::vector<TweenValue> {};

template <>
struct FieldTraits<TweenValueList> {
    static bool Parse(std::string_view t, TweenValueList& out, const FieldParse&) {
        out.clear();
        while (!t.empty()) {
            auto cut = t.find(';');
            std::string_view item = t.substr(0, cut);
            while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
            while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
            out.push_back(TweenValue::Of(std::string(item)));
            t = cut == std::string_view::npos ? std::string_view{} : t.substr(cut + 1);
        }
        return true;
    }
};

/// Keys of one property of the animator's node or a node below it, sampled linearly.
struct AnimationCurve {
    std::string target = ".";
    TweenPropertyName property;
    std::vector<float> times;
    TweenValueList values;
    FIELDS(target, property, times, values)
};

struct AnimationEvent {
    float time = 0;
    std::string name;
    FIELDS(time, name)
};

struct AnimatorState {
    std::string name;
    /// Seconds of one play.
    float length = 1;
    bool loop = false;
    float speed = 1;
    /// A skeleton animation that this state plays, when the node has a skeleton.
    std::string motion;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
    FIELDS(name, length, loop, speed, motion, curves, events)
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    FIELDS(parameter, mode, threshold)
};

struct AnimatorTransition {
    /// Empty: from any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// Normalised time the state must reach first; below 0 none. A transition with neither conditions
    /// nor an exit time leaves at the end of one play.
    float exitTime = -1;
    FIELDS(from, to, conditions, exitTime)
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    /// Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    FIELDS(name, weight, defaultState, states, transitions)
};

/// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;
    /// Plays so far: 0.5 half-way through the first, 1.5 half-way through the second; runs past 1.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

/// A node component that plays an animator state's motion (skeletons do).
class AnimatorMotionTarget {
public:
    virtual ~AnimatorMotionTarget() = default;
    virtual void ApplyMotion(int layer, const std::string& motion, float seconds, bool loop, float weight) = 0;
};

} // namespace gf

GF_ENUM_NAMES(gf::AnimatorParameterType, Bool, Float, Int, Trigger);
GF_ENUM_NAMES(gf::ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);
