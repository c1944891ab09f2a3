#pragma once
// What an Animator's current state does to the drawing of its object and everything below it, by the
// state's phase p (Animator::EffectPhase, 0..1):
//   Pop    grows in from nothing past 1 + amount by p = 0.5, then settles at 1 (a popup or badge appearing)
//   Pulse  scale 1 + amount * (1 - cos 2πp) / 2: breathes out and back once a pass
//   Fade   alpha goes to `amount`: from 0 when amount >= 0.5 (fading in), else from 1 (fading out)
//   Slide  comes in from direction * amount (local units of the parent) to where the object is, easing out
//   Shake  wiggles along direction (x when none) three times a pass, amount at most, dying away
// Scaling is about the object's world position (its pivot). Effects of nested animated objects compose: an
// inner one first, then its ancestors'. Behaviour never sees any of it: transforms are left untouched.
#include "platform/backends/sdl/affine2.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"

namespace backends::sdl {

struct EffectPose {
    float scale = 1;
    engine::Vector2 offset{};  // parent's local units
    float alpha = 1;
};

struct DrawEffect {
    Affine2 transform;  // world to world
    float alpha = 1;

    bool IsIdentity() const {
        const Affine2& t = transform;
        return alpha == 1 && t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
    }
    // This effect applied inside `outer`.
    DrawEffect Within(const DrawEffect& outer) const { return {outer.transform * transform, outer.alpha * alpha}; }

    static EffectPose PoseAt(const engine::AnimatorEffect& effect, float phase);
    // The effect of the object's own enabled animators (identity when none has one).
    static DrawEffect OfObject(const engine::GameObject& object);
};

}  // namespace backends::sdl
