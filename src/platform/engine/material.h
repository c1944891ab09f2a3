#pragma once
// Material: how the renderer samples an image's texture, by named texture property ("_tex"): each property
// has a texture scale (tiling), (1,1) unless set. Materials are shared between the images that use them
// (std::shared_ptr); change a copy (Clone, or Image::InstanceMaterial) to affect one image only.
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/trace.h"

namespace engine {

class Material {
public:
    // The texture property every image of the app is sampled through.
    static constexpr const char* TEXTURE_PROPERTY = "_tex";

    std::string name;

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    Vector2 GetTextureScale(const std::string& property) const {
        auto it = textureScales_.find(property);
        return it == textureScales_.end() ? Vector2{1, 1} : it->second;
    }
    // A scale that is not a number is reported and left unchanged.
    void SetTextureScale(const std::string& property, Vector2 scale) {
        if (!std::isfinite(scale.x) || !std::isfinite(scale.y)) {
            Trace::Error("material \"" + name + "\": texture scale of \"" + property + "\" is not a number");
            return;
        }
        textureScales_[property] = scale;
    }
    bool HasTextureScale(const std::string& property) const { return textureScales_.count(property) > 0; }
    const std::map<std::string, Vector2>& TextureScales() const { return textureScales_; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, Vector2> textureScales_;
};

}  // namespace engine
