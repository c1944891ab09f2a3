#pragma once
// Animator: a small state machine over authored states, driven by parameters, advanced on engine time.
//
// AnimatorController is the authored data (shared between animators): states with a length in seconds, a loop
// flag and the visual effect the renderer draws from the state; parameters (bool, trigger, int, float) with
// defaults; transitions; a default state (the first state when none is named).
//
// Each frame (OnFrame, only while the component is enabled and its object active):
//   1. the current state advances by dt * speed; so does the target state while a transition blends;
//   2. onStateEnd(state name) fires when a pass of the current state reaches its end: once for a non-looping
//      state, at every wrap of a looping one (at most once a frame). A zero-length state ends on its first frame;
//   3. unless a transition is under way, the first transition whose conditions all hold fires: any-state
//      transitions first, then those from the current state, each in authored order. One per frame. Firing
//      consumes (resets) the triggers it tested; a trigger nothing consumed stays set until ResetTrigger.
//      A transition with duration 0 switches at once (IsInTransition never reads true for it); otherwise the
//      current state stays current until the blend is over.
// Parameter changes and Play() therefore show in the next frame's step, not at once (Play switches at once).
// Setting or reading a parameter that does not exist (or has another type) is silently ignored, as authored
// content often does it; HasParameter tells. Play of an unknown state is a Trace::Error and changes nothing.
// Normalised time is time in state / length, not wrapped: its whole part counts the passes completed.
// Deactivating the object resets the animator to its default state when it comes back (unless
// keepStateOnDisable); disabling only the component just pauses it.
// Rebind() re-reads the controller; edit a controller before handing it out, not while animators use it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace engine {

enum class AnimatorEffectKind { None, Pop, Fade, Slide, Pulse, Shake };

// What the renderer does to the object during a state, over the state's phase (see Animator::EffectPhase).
struct AnimatorEffect {
    AnimatorEffectKind kind = AnimatorEffectKind::None;
    float amount = 0;      // scale change (Pop, Pulse), alpha reached (Fade), distance (Slide, Shake)
    Vector2 direction{};   // Slide and Shake
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    AnimatorEffect effect;
};

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
};

// If/IfNot test a bool or trigger; Greater/Less/Equals/NotEqual compare an int (or a float, Greater/Less only)
// with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr const char* ANY_STATE = "";

    std::string from = ANY_STATE;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   // normalised time of the source state from which the transition may fire
    float duration = 0;   // seconds of blend; 0 switches at once
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the current state

    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalised) {
        hasExitTime = true;
        exitTime = normalised;
        return *this;
    }
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorState& AddState(std::string stateName, float length, bool loop = false, AnimatorEffect effect = {});
    void AddBool(std::string parameter, bool defaultValue = false);
    void AddTrigger(std::string parameter);
    void AddInt(std::string parameter, int defaultValue = 0);
    void AddFloat(std::string parameter, float defaultValue = 0);
    // Returns the new transition for chaining: AddTransition("Idle", "Open").When(If, "Show").
    AnimatorTransition& AddTransition(std::string from, std::string to);

    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorParameter* FindParameter(std::string_view parameter) const;

    // Reports every authoring mistake with Trace::Error (duplicate or unknown names, a condition that does not
    // fit its parameter's type, negative lengths); returns true when there was none. What a mistake touches is
    // left out at run time (a transition to an unknown state never fires), the rest still works.
    bool Validate() const;
};

class Animator final : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    float speed = 1;  // multiplies dt; negative counts as 0
    bool keepStateOnDisable = false;

    // Fired with the state's name; see the contract above for when.
    Event<const std::string&> onStateEnd;

    // Validates the controller, then Rebind().
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to the state at once, at the given normalised time, dropping any transition under way.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // Empty / 0 / nullptr without a controller.
    const std::string& CurrentStateName() const;
    const AnimatorState* CurrentState() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    float NormalizedTime() const;
    float CurrentStateLength() const;
    // 0..1 through the current pass: the wrapped time of a looping state, the clamped time of another.
    float EffectPhase() const;

    bool IsInTransition() const { return next_ >= 0; }
    const std::string& NextStateName() const;
    float TransitionProgress() const;  // 0..1 while in transition, else 0

    // Back to the default state at time 0, parameters at their defaults, no transition.
    void Rebind();
    void Reset() { Rebind(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    struct Value {
        AnimatorParameterType type;
        bool b = false;
        int i = 0;
        float f = 0;
    };
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;  // -1: unknown, never holds
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        bool canTransitionToSelf;
    };

    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    float StateLength(int state) const;
    float Normalized(int state, double time) const;
    bool Holds(const Transition& t) const;
    void Fire(const Transition& t);
    void EnterState(int state, double time);
    // Fires onStateEnd when the pass ended between the two times; false when a listener changed the state or
    // destroyed the animator, so the caller must stop.
    bool CheckEnd(double before, double after);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Transition> transitions_;
    int current_ = -1;
    double time_ = 0;
    bool endFired_ = false;
    int next_ = -1;
    double nextTime_ = 0;
    double transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    bool rebindOnEnable_ = false;
    unsigned changeCount_ = 0;  // bumped on every state change, to notice listeners that switched state
};

}  // namespace engine
