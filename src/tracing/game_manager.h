#pragma once
// The tracing controller of a tracing scene: each frame it moves the cursor and the glow to the pointer, takes
// the due stroke when its start marker is touched, turns pointer movement into that stroke's fill (radial,
// linear or point), completes strokes and shapes, and shows which stroke is next. A press and its release in
// the same frame (a quick tap) are both handled in that frame, the press first: the tap takes nothing that lasts.
//
// Process-wide slots: `instance` (the live controller; reads null once it is destroyed) and `compoundShape`
// (the compound shape in play, or none; a Shape reads it when it starts). What happens when a whole shape is
// finished is OnShapeComplete(), which a scene's controller overrides; the base does nothing more.
// Every finished shape writes {"ev":"shape","name":…,"action":"complete"}; a finished compound shape adds its
// own line, with "compound":true, after its last member's.
#include <memory>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ref.h"
#include "tracing/compound_shape.h"
#include "tracing/path.h"
#include "tracing/pencil.h"
#include "tracing/shape.h"
#include "tracing/tracing_names.h"

namespace ABC::Tracing {

class GameManager : public engine::Component {
public:
    static constexpr float HAND_RETURN_DELAY = 1.0f;
    static constexpr const char* START_TAG = Names::START;
    static constexpr const char* COLLIDER_TAG = Names::COLLIDER;
    static constexpr const char* FILL_TAG = Names::FILL;

    static inline engine::Ref<GameManager> instance;
    static inline engine::Ref<CompoundShape> compoundShape;

    engine::Ref<Shape> shape;
    engine::Ref<Quillmere::Path> path;
    engine::Ref<engine::Image> pathFillImage;
    bool _isRunning = true;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> brightEffect;
    engine::Ref<Pencil> currentPencil;
    engine::Vector3 _clickPostion{};
    engine::Vector2 direction{};
    float angle = 0;
    float angleOffset = 0;
    float clockWiseSign = 1;
    float targetQuarter = TARGET_QUARTER_START;
    float fillAmount = 0;
    engine::Hit2D hit2d;
    std::shared_ptr<const engine::AudioClip> correctSFX;
    engine::Ref<engine::AudioSource> effectsAudioSource;

    // The pointer in world units, z = 0: the first touch on a touch device (screen (0, 0) with no finger
    // down), the mouse elsewhere.
    engine::Vector3 GetCurrentPlatformClickPosition(const engine::Camera& camera) const;
    void DrawHand(engine::Vector3 position);
    void DrawBrightEffect(engine::Vector3 position);
    void EnableHand();
    void DisableHand();

    void OnStartHitCollider(const engine::Hit2D& hit);
    void RadialFill();
    void LinearFill();
    void PointFill();
    void CheckPathComplete();
    bool CheckShapeComplete() const;
    void ResetPath();
    void ReleasePath();
    void ResetTargetQuarter() { targetQuarter = TARGET_QUARTER_START; }
    void PlayCorrectSFX();

    // Dims every other member of the compound in play, shows `s`'s due stroke, and its hand after 0.2 s.
    void StartAutoTracing(Shape* s);

    // Every stroke of `shape` is complete and `shape` is marked so.
    virtual void OnShapeComplete() {}

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // Starts or stops the glow's particle emission.
    void SetGlowEmission(bool on);

private:
    engine::Vector3 PointerWorld(const engine::Camera& camera) const;
    void TraceCompletion(const Shape& finished) const;
};

}  // namespace ABC::Tracing
