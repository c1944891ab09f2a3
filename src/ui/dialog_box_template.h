#pragma once
// What a dialog's kind looks like: its headline and, when there is one, the picture above its message.
#include <memory>
#include <string>

#include "platform/engine/sprite.h"
#include "ui/dialog_box_type.h"

struct DialogBoxTemplate {
    DialogBoxType type = DialogBoxType::Info;
    std::string title;
    std::shared_ptr<const engine::Sprite> image;  // may be null
};
