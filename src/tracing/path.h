#pragma once
// One stroke of a traceable shape. The stroke object carries this component and a UI rect (its extent); below
// it: the fill image (first direct child tagged "Fill"), the start marker (direct child "Start" with a 2D
// collider, enabled only while the stroke is due), body colliders tagged "Collider", and the number badges
// (children tagged "Number" of the direct child "Numbers", each with an animator bool "Select" and an image).
// The tracing controller decides progress; the stroke only shows it: its auto-fill and release routines run
// on its own component and end with it.
#include <memory>

#include "platform/engine/collider2d.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/ref.h"
#include "tracing/stroke_math.h"

namespace ABC::Tracing::Quillmere {

class Path : public engine::Component {
public:
    static constexpr float AUTO_FILL_STEP = 0.02f;
    static constexpr float AUTO_FILL_INTERVAL = 0.001f;
    static constexpr float RELEASE_STEP = 0.02f;
    static constexpr float RELEASE_INTERVAL = 0.005f;
    static constexpr float DIMMED_ALPHA = 0.3f;
    static constexpr const char* TEXTURE_PROPERTY = engine::Material::TEXTURE_PROPERTY;

    bool flip = false;
    bool completed = false;
    FillMethod fillMethod = FillMethod::Radial;
    ShapeType type = ShapeType::Vertical;
    float offset = 90;
    float completeOffset = 0.85f;
    bool quarterRestriction = true;
    float radialAngleOffset = 0;
    engine::Ref<engine::Image> fillImage;
    // Texture repeat of every stroke's fill material.
    static inline float tiling = 3;

    // Gives the fill image a private copy of its material with the texture scale (tiling, tiling).
    void FixStretching();
    // Bright, selected badges and an enabled start collider when true; dimmed and disabled when false. The
    // start collider is switched once per badge.
    void SetNumbersStatus(bool status);
    void SetNumbersVisibility(bool visible);
    void EnableStartCollider();
    void DisableStartCollider();
    // Fills on to 1 by itself.
    void AutoFill();
    // Badges shown, incomplete, and the fill drains back to 0.
    void Reset();

protected:
    void OnStart() override;

private:
    engine::Image* FillImage();
    engine::Collider2D* StartCollider() const;
    // Either routine replaces the other: the fill moves one way at a time.
    void RunFillRoutine(engine::Routine routine);
    engine::Routine AutoFillRoutine();
    engine::Routine ReleaseRoutine();
};

}  // namespace ABC::Tracing::Quillmere
