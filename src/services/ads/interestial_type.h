#pragma once
#include <cstdint>

namespace qmk::ads {

enum class INTERESTIALTYPE : int32_t {
    SHOW = 0,  // a full-screen advert is about to be shown
    HIDE = 1,  // the full-screen advert was closed and its caller called back
};

}  // namespace qmk::ads
