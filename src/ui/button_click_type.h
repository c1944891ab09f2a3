#pragma once
// Which button of a dialog was pressed.
#include <cstdint>
#include <functional>

enum class ButtonClickType : int32_t {
    OPTION1 = 0,
    OPTION2 = 1,
    CLOSE = 2,
};

using ButtonClickCallback = std::function<void(ButtonClickType)>;
