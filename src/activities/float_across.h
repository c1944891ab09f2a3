#pragma once
// What the "FloatingRight" and "FloatingLeft" states of a cloud's or bird's Animator do to it: each pass of the
// state carries it once across [left, right] (its parent's local x), rightwards or leftwards, and past one edge
// it comes in again at the other. It moves on from where it is, so a state started again does not make it
// jump. It stands still in any other state and while the Animator is off. Add it after the Animator, so it
// reads the state the Animator has just stepped.
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class FloatAcross : public engine::Component {
public:
    static constexpr const char* FLOATING_RIGHT = "FloatingRight";
    static constexpr const char* FLOATING_LEFT = "FloatingLeft";

    engine::Ref<engine::Animator> anim;  // the Animator on its object when none is set
    float left = 0;
    float right = 0;

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;

private:
    std::string state_;
    float lastTime_ = 0;
};
