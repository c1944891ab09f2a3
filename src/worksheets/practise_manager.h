#pragma once
// PractiseManager: opens the practise-sheet panel. The kind asked for does not change what is shown.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

enum class PractiseSheet : int32_t { ALPHA = 0, NUM = 1, SHAPE = 2 };

class PractiseManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> practiseSheet;

    // `type` is a PractiseSheet value as a number.
    void ShowPractiseSheet(int32_t type);
};
