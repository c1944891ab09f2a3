/*
 * Turns an authored controller, which refers to things by name, into index-based transitions and a
 * table of parameter values, then steps that compiled form each frame. Rebind does the compiling;
 * values_ runs parallel to the controller's parameters, and current_ and next_ index its states,
 * with -1 for none. A frame advances time, lets CheckEnd tell listeners about a finished pass,
 * then either carries on a blend or looks for a transition with Holds and starts it with Fire.
 * State switches go through EnterState, which like Rebind bumps changeCount_, so code that has
 * just called a listener can tell that the state moved under it.
 */
#include "platform/engine/animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

// Frame times are sums of float steps; a pass of 0.5 s must end on frame 30 at 60 fps, not on frame 31.
constexpr double TIME_EPSILON = 1e-5;

// The name getters return references, so "no state" needs a string that outlives the call.
const std::string EMPTY;

// Used by both Validate and Holds, so the mismatch that gets reported is the same one that keeps a
// transition from firing.
bool FitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- controller

AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop, AnimatorEffect effect) {
    states.push_back({std::move(stateName), length, loop, effect});
    // The reference points into the vector; another AddState may move the elements and leave it
    // dangling.
    return states.back();
}

void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    parameters.push_back(std::move(p));
}

void AnimatorController::AddTrigger(std::string parameter) {
    // A trigger has no default to give: Rebind starts it unset whatever defaultBool says.
    parameters.push_back({std::move(parameter), AnimatorParameterType::Trigger});
}

void AnimatorController::AddInt(std::string parameter, int defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    parameters.push_back(std::move(p));
}

void AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    parameters.push_back(std::move(p));
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    // Finish chaining on this reference before adding another transition, since growth of the
    // vector invalidates it.
    return transitions.back();
}

// The first match wins, as it does in Rebind and Play, so a duplicate name means the same state
// everywhere.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

bool AnimatorController::Validate() const {
    const std::string who = "AnimatorController '" + name + "': ";
    bool sound = true;
    // Logs and carries on, so one call lists all the mistakes rather than stopping at the first.
    auto report = [&](const std::string& message) {
        Trace::Error(who + message);
        sound = false;
    };
    if (states.empty()) report("has no states");
    std::set<std::string> seen;
    for (const AnimatorState& s : states) {
        if (!seen.insert(s.name).second) report("state '" + s.name + "' is defined twice; the first one is used");
        // Written as a negated >= so that NaN, for which every comparison is false, is reported
        // too.
        if (!(s.length >= 0)) report("state '" + s.name + "' has a negative length; it ends at once");
    }
    // Cleared between the two loops, because a state and a parameter may share a name.
    seen.clear();
    for (const AnimatorParameter& p : parameters)
        if (!seen.insert(p.name).second) report("parameter '" + p.name + "' is defined twice; the first one is used");
    if (!defaultState.empty() && !FindState(defaultState))
        report("default state '" + defaultState + "' does not exist; the first state is used");
    for (const AnimatorTransition& t : transitions) {
        const std::string label = "transition '" + (t.from.empty() ? std::string("(any)") : t.from) + "' -> '" +
                                  t.to + "'";
        if (!t.from.empty() && !FindState(t.from)) report(label + " starts from an unknown state; it never fires");
        if (!FindState(t.to)) report(label + " goes to an unknown state; it never fires");
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = FindParameter(c.parameter);
            if (!p)
                report(label + " tests unknown parameter '" + c.parameter + "'; it never fires");
            else if (!FitsType(c.mode, p->type))
                report(label + " tests parameter '" + c.parameter + "' in a way its type does not allow; it never fires");
        }
    }
    return sound;
}

// ---------------------------------------------------------------- animator

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The result is not used: a controller with mistakes is still bound, and Rebind works around
    // the bad parts.
    if (controller_) controller_->Validate();
    Rebind();
}

void Animator::Rebind() {
    values_.clear();
    transitions_.clear();
    current_ = next_ = -1;
    time_ = nextTime_ = transitionElapsed_ = 0;
    transitionDuration_ = 0;
    endFired_ = false;
    // Bumped even when there is no controller, so a listener that rebinds or swaps the controller
    // during onStateEnd makes CheckEnd stop the frame.
    ++changeCount_;
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    for (const AnimatorParameter& p : c.parameters) {
        Value v{p.type};
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        v.i = p.defaultInt;
        v.f = p.defaultFloat;
        values_.push_back(v);
    }
    auto stateIndex = [&](std::string_view stateName) {
        for (size_t i = 0; i < c.states.size(); ++i)
            if (c.states[i].name == stateName) return static_cast<int>(i);
        return -1;
    };
    for (const AnimatorTransition& t : c.transitions) {
        int from = t.from.empty() ? -1 : stateIndex(t.from);
        int to = stateIndex(t.to);
        // A misspelt source also yields -1, the mark for any state; without this skip it would
        // fire from everywhere.
        if ((!t.from.empty() && from < 0) || to < 0) continue;  // reported by Validate
        // A negative duration becomes 0, which Fire takes as an immediate switch.
        Transition compiled{from, to, {}, t.hasExitTime, t.exitTime, std::max(0.0f, t.duration),
                            t.canTransitionToSelf};
        for (const AnimatorCondition& cond : t.conditions) {
            int parameter = -1;
            for (size_t i = 0; i < c.parameters.size() && parameter < 0; ++i)
                if (c.parameters[i].name == cond.parameter) parameter = static_cast<int>(i);
            // An unknown parameter is kept as -1 instead of being dropped; with one test fewer,
            // the transition could fire when it should not.
            compiled.conditions.push_back({cond.mode, parameter, cond.threshold});
        }
        transitions_.push_back(std::move(compiled));
    }
    if (c.states.empty()) return;
    int start = c.defaultState.empty() ? 0 : stateIndex(c.defaultState);
    // An unknown default state gives -1 and falls back to the first state, as an empty name does.
    current_ = start < 0 ? 0 : start;
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    const auto& params = controller_->parameters;
    // The first parameter with the name decides: if its type differs the result is -1, so GetFloat
    // on an int parameter returns 0. The values_ bound covers a parameter list that has grown
    // since the last Rebind.
    for (size_t i = 0; i < params.size() && i < values_.size(); ++i)
        if (params[i].name == name) return params[i].type == type ? static_cast<int>(i) : -1;
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) != nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Int); i >= 0) values_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        Trace::Error("Animator on '" + gameObject()->name + "': Play(\"" + std::string(stateName) +
                     "\") without a controller");
        return;
    }
    const auto& states = controller_->states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) {
            // Infinite, NaN and negative positions start at 0. Values above 1 are kept: 1.5 on a
            // looping state of 2 s starts at 3 s, halfway through its second pass.
            float nt = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
            EnterState(static_cast<int>(i), static_cast<double>(nt) * std::max(0.0f, states[i].length));
            return;
        }
    Trace::Error("Animator on '" + gameObject()->name + "': no state '" + std::string(stateName) + "' in controller '" +
                 controller_->name + "'");
}

// Ends any blend and re-arms the end event for the new state. The counter is bumped even when the
// state is re-entered, a change that comparing current_ would miss.
void Animator::EnterState(int state, double time) {
    current_ = state;
    time_ = time;
    endFired_ = false;
    next_ = -1;
    nextTime_ = transitionElapsed_ = 0;
    transitionDuration_ = 0;
    ++changeCount_;
}

const AnimatorState* Animator::CurrentState() const {
    if (!controller_ || current_ < 0) return nullptr;
    return &controller_->states[static_cast<size_t>(current_)];
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorState* s = CurrentState();
    return s ? s->name : EMPTY;
}

const std::string& Animator::NextStateName() const {
    if (!controller_ || next_ < 0) return EMPTY;
    return controller_->states[static_cast<size_t>(next_)].name;
}

float Animator::StateLength(int state) const {
    if (!controller_ || state < 0) return 0;
    return std::max(0.0f, controller_->states[static_cast<size_t>(state)].length);
}

float Animator::Normalized(int state, double time) const {
    float length = StateLength(state);
    // A state without length counts as finished, which avoids dividing by zero and lets an exit
    // time of 1 pass at once. Otherwise 3 s into a 2 s state gives 1.5.
    if (length <= 0) return 1;
    return static_cast<float>(time / length);
}

// The check for no state matters, as Normalized would return 1 for index -1.
float Animator::NormalizedTime() const { return current_ < 0 ? 0.0f : Normalized(current_, time_); }
float Animator::CurrentStateLength() const { return StateLength(current_); }

float Animator::EffectPhase() const {
    const AnimatorState* s = CurrentState();
    if (!s) return 0;
    float nt = NormalizedTime();
    // At 1.25 a looping state gives 0.25 and any other gives 1. A looping state of zero length
    // skips the wrap, which would turn its 1 into 0, and stays at the end phase.
    if (s->loop && s->length > 0) return nt - std::floor(nt);
    return Clamp01(nt);
}

float Animator::TransitionProgress() const {
    if (next_ < 0 || transitionDuration_ <= 0) return 0;
    return Clamp01(static_cast<float>(transitionElapsed_ / transitionDuration_));
}

// ---------------------------------------------------------------- stepping

void Animator::OnEnable() {
    // The reset waits until the object is back, so the old state stays readable meanwhile, but
    // parameters set while it was inactive return to their defaults here.
    if (rebindOnEnable_) {
        rebindOnEnable_ = false;
        Rebind();
    }
}

void Animator::OnDisable() {
    // Still enabled means the object went inactive, not the component.
    if (enabled() && !keepStateOnDisable) rebindOnEnable_ = true;
}

bool Animator::Holds(const Transition& t) const {
    // Without this, an any-state transition whose condition stays true would restart its own
    // target again and again. A transition that names its source state is not held back.
    if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) return false;
    // Normalised time is not wrapped, so an exit time of 0.75 on a looping state is met from the
    // first pass's 0.75 onward, including the start of later passes.
    if (t.hasExitTime && Normalized(current_, time_) < t.exitTime - TIME_EPSILON) return false;
    // All conditions must hold; with none, the exit time alone decides, or the transition is ready
    // at once.
    for (const Condition& c : t.conditions) {
        if (c.parameter < 0) return false;
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        if (!FitsType(c.mode, v.type)) return false;
        bool isInt = v.type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = isInt ? v.i > c.threshold : v.f > c.threshold; break;
            case AnimatorConditionMode::Less: ok = isInt ? v.i < c.threshold : v.f < c.threshold; break;
            // The threshold is a float, so it is rounded to the nearest whole number first, halves
            // away from zero: 2.5 matches 3.
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Fire(const Transition& t) {
    // Triggers are used up when the transition starts, not when its blend ends, so one SetTrigger
    // cannot set off a second transition afterwards.
    for (const Condition& c : t.conditions)
        if (c.parameter >= 0 && values_[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)].b = false;
    if (t.duration <= 0) {
        EnterState(t.to, 0);
        return;
    }
    // current_ and time_ stay as they are: the source keeps running while the target collects its
    // own time from 0.
    next_ = t.to;
    nextTime_ = 0;
    transitionElapsed_ = 0;
    transitionDuration_ = t.duration;
}

bool Animator::CheckEnd(double before, double after) {
    const AnimatorState* s = CurrentState();
    if (!s) return false;
    float length = StateLength(current_);
    bool ended;
    if (!s->loop || length <= 0) {
        // Time keeps growing past the end of a non-looping state, so endFired_ is what limits it
        // to one event. A looping state of zero length comes here too, since the wrap count below
        // would divide by zero.
        ended = !endFired_ && after >= length - TIME_EPSILON;
        if (ended) endFired_ = true;
    } else {
        // Compares completed passes: with a length of 2 s, going from 1.9 to 2.1 raises the count
        // from 0 to 1. The tolerance is on both sides, so a time just short of the wrap counts as
        // wrapped once and does not fire again next frame.
        ended = std::floor((after + TIME_EPSILON) / length) > std::floor((before + TIME_EPSILON) / length);
    }
    if (!ended) return true;
    Ref<Animator> self(this);
    const unsigned change = changeCount_;
    const std::string stateName = s->name;  // a listener may swap the controller
    onStateEnd.Invoke(stateName);
    // self is tested first, so changeCount_ is not read from an animator that a listener
    // destroyed.
    return self && changeCount_ == change;
}

void Animator::OnFrame(float dt) {
    if (current_ < 0) return;
    // With speed 0 time stands still, yet the rest of the frame runs, so parameters can still set
    // off transitions.
    const double step = std::max(0.0, static_cast<double>(dt) * speed);
    const double before = time_;
    time_ += step;
    if (next_ >= 0) {
        nextTime_ += step;
        // Scaled by speed as well: a 0.5 s blend at speed 2 lasts 0.25 s.
        transitionElapsed_ += step;
    }
    if (!CheckEnd(before, time_)) return;
    if (next_ >= 0) {
        if (transitionElapsed_ >= transitionDuration_ - TIME_EPSILON) {
            // Copied because EnterState clears nextTime_ and the value is needed once more below.
            // The target keeps the time it ran during the blend, so after a 0.25 s blend it
            // continues from about 0.25 s.
            double carried = nextTime_;
            EnterState(next_, carried);
            // The target's end was not checked while it blended in, so a 0.2 s state after a 0.25
            // s blend reports its end here. The result can be ignored, as nothing follows but the
            // return.
            CheckEnd(0, carried);
        }
        // No transitions are tested during a blend or in the frame that ends it.
        return;
    }
    for (int pass = 0; pass < 2; ++pass)
        for (const Transition& t : transitions_) {
            bool anyState = t.from < 0;
            // The first pass takes only any-state transitions. In the second, their -1 cannot
            // equal current_, which is at least 0 here, so they are not tested twice.
            if (pass == 0 ? !anyState : t.from != current_) continue;
            if (Holds(t)) {
                Fire(t);
                // Stopping here matters after an immediate switch: current_ has changed, and going
                // on could chain through several states in one frame.
                return;
            }
        }
}

}  // namespace engine
