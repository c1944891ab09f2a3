#pragma once
// A game block (or card) whose back face shows a picture chosen by the game, such as a memory tile back.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class Block : public engine::Component {
public:
    engine::Ref<engine::Image> blocker_BG;

    // A null sprite leaves the face as it was.
    void SetBackface(std::shared_ptr<const engine::Sprite> sprite);
};
