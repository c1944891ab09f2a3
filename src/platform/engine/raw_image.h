#pragma once
// RawImage: a Graphic that shows a whole texture, not a sprite: a packaged Picture, or a picture's resource
// path (resources.h) that the renderer loads (the picture wins when both are set). uvRect picks the part of the texture shown, in
// texture uv (0..1 from the bottom-left); (0,0,1,1) is all of it.
#include <memory>
#include <string>

#include "platform/engine/graphic.h"
#include "platform/engine/picture.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<const Picture> picture;
    std::string texturePath;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
