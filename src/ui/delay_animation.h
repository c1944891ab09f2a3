#pragma once
// An animation that comes alive on its own schedule (clouds, birds, a wobbling button):
//   created   takes the Animator on its object as `anim`
//   enabled   `anim` back to its default state, and StartAnimation at the next frame
//   started   one more StartAnimation after a delay drawn from engine::Random in [minDelay, maxDelay]
//   disabled  `anim` disabled
// StartAnimation enables `anim`; subclasses extend it and call it first. minSpeed and maxSpeed are carried
// for them. Randomness comes from the run's seed, so a seeded run repeats.
#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class DelayAnimation : public engine::Component {
public:
    static constexpr const char* START_KEY = "StartAnimation";

    engine::Ref<engine::Animator> anim;
    float minDelay = 0;
    float maxDelay = 0;
    float minSpeed = 0;
    float maxSpeed = 0;

    virtual void StartAnimation();

    // The delay drawn at the start (0 before it).
    float Delay() const { return delay_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine StartNextFrame();
    float delay_ = 0;
};
