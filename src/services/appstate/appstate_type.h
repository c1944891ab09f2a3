#pragma once
#include <cstdint>

namespace qmk::appstate {

enum class APPSTATETYPE : int32_t {
    PAUSE_OR_QUIT = 0,  // the app went to the background or is quitting
    RESUME = 1,         // the app came back to the foreground
};

}  // namespace qmk::appstate
