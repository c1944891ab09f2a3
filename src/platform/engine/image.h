#pragma once
// Image: a Graphic that shows a Sprite in its UI rectangle.
//   Simple   the sprite stretched over the rectangle (letterboxed when preserveAspect)
//   Sliced   nine-slice by the sprite's border
//   Filled   only the part given by fill_geometry.h (method, origin, clockwise, amount) is drawn
// With no sprite the rectangle is drawn in plain colour. The material may be null (the default one) and is
// shared; InstanceMaterial() gives this image a copy of its own before it is changed.
#include <memory>

#include "platform/engine/fill_geometry.h"
#include "platform/engine/graphic.h"
#include "platform/engine/material.h"
#include "platform/engine/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    bool preserveAspect = false;
    std::shared_ptr<Material> material;

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0,1]; a value that is not a number is reported and ignored.
    void SetFillAmount(float amount);
    // See fill_geometry.h for what each origin means per method; out of range is reported and ignored.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);

    // Whether a point in the rectangle's uv ([0,1]² from its bottom-left) is drawn, fill included.
    bool CoversUv(Vector2 uv) const;
    // Sizes the rectangle to the sprite's natural size.
    void SetNativeSize();
    // This image's own material: the first call copies the shared one (or makes a blank one); later calls
    // return the same copy until `material` is replaced.
    Material& InstanceMaterial();

private:
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    std::weak_ptr<Material> instanced_;
};

}  // namespace engine
