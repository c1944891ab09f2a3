/*
 * Turns animator states into a transform and an alpha for drawing. PoseAt works out scale, offset
 * and alpha for one effect at one phase; OfObject does this for each active animator on an object
 * and folds the results into one world-space DrawEffect.
 */
#include "platform/backends/sdl/draw_effect.h"

#include <cmath>

namespace backends::sdl {
namespace {
constexpr float PI = 3.14159265358979f;
float EaseOutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
float EaseOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

EffectPose DrawEffect::PoseAt(const engine::AnimatorEffect& effect, float phase) {
    using Kind = engine::AnimatorEffectKind;
    // A phase that is not finite counts as finished, which keeps NaN out of the pose.
    float p = std::isfinite(phase) ? engine::Clamp01(phase) : 1.0f;
    float amount = std::isfinite(effect.amount) ? effect.amount : 0.0f;
    engine::Vector2 dir = effect.direction.Normalized();
    EffectPose pose;
    switch (effect.kind) {
        case Kind::None: break;
        case Kind::Pop:
            // With amount 0.2 the scale is 0.9 at p = 0.25, peaks at 1.2 at p = 0.5 and ends at 1.
            pose.scale = p < 0.5f ? (1 + amount) * EaseOutQuad(p / 0.5f)
                                  : engine::Lerp(1 + amount, 1, EaseInOutQuad((p - 0.5f) / 0.5f));
            break;
        case Kind::Pulse: pose.scale = 1 + amount * 0.5f * (1 - std::cos(2 * PI * p)); break;
        case Kind::Fade: {
            float target = engine::Clamp01(amount);
            // Amount 0.8 runs from 0 up to 0.8; amount 0.3 runs from 1 down to 0.3.
            pose.alpha = engine::Lerp(target >= 0.5f ? 0.0f : 1.0f, target, p);
            break;
        }
        case Kind::Slide: pose.offset = dir * (amount * (1 - EaseOutCubic(p))); break;
        case Kind::Shake:
            if (dir.Length() == 0) dir = {1, 0};
            pose.offset = dir * (amount * std::sin(2 * PI * 3 * p) * (1 - p));
            break;
    }
    return pose;
}

DrawEffect DrawEffect::OfObject(const engine::GameObject& object) {
    DrawEffect total;
    for (const auto& component : object.Components()) {
        const auto* animator = dynamic_cast<const engine::Animator*>(component.get());
        if (!animator || animator->IsDestroying() || !animator->IsActiveAndEnabled()) continue;
        const engine::AnimatorState* state = animator->CurrentState();
        if (!state || state->effect.kind == engine::AnimatorEffectKind::None) continue;
        EffectPose pose = PoseAt(state->effect, animator->EffectPhase());
        engine::Vector2 pivot = object.transform().Position().xy();
        // The offset is in the parent's units and needs turning into world units; without a parent
        // it already is.
        engine::Vector2 offset = pose.offset;
        if (const engine::GameObject* parent = object.Parent())
            offset = parent->transform().TransformDirection(engine::Vector3(pose.offset)).xy();
        DrawEffect own{Affine2::Translation(offset) * Affine2::ScaleAbout(pivot, pose.scale, pose.scale), pose.alpha};
        // A later animator's effect is applied first, then those of the animators before it.
        total = own.Within(total);
    }
    return total;
}

}  // namespace backends::sdl
