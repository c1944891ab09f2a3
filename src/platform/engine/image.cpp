/*
 * Validates fill settings, tells which points of the rectangle are covered, and separates an
 * image's material from the shared one on request.
 */
#include "platform/engine/image.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Trace::Error("image \"" + gameObject()->name + "\": fill amount is not a number");
        return;
    }
    fillAmount_ = Clamp01(amount);
}

void Image::SetFillOrigin(int origin) {
    // Checked against the current fillMethod, so set the method first.
    if (origin < 0 || origin >= FillOriginCount(fillMethod)) {
        Trace::Error("image \"" + gameObject()->name + "\": fill origin " + std::to_string(origin) +
                     " does not exist for its fill method");
        return;
    }
    fillOrigin_ = origin;
}

bool Image::CoversUv(Vector2 uv) const {
    if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return false;
    if (type != ImageType::Filled) return true;
    return FillCovers(fillMethod, fillOrigin_, fillClockwise, fillAmount_, uv);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    gameObject()->AddRect().SetSize(sprite->Size());
}

Material& Image::InstanceMaterial() {
    // Null is tested separately because an expired instanced_ also locks to null and would compare
    // equal. Replacing material breaks the match, so the next call clones the new one.
    if (!material || instanced_.lock() != material) {
        material = material ? material->Clone() : std::make_shared<Material>();
        instanced_ = material;
    }
    return *material;
}

}  // namespace engine
