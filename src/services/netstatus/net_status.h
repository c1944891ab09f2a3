#pragma once
#include <cstdint>

namespace qmk::netStatus {

enum class NETSTATUS : int32_t {
    AVAILABLE = 0,      // a network is reached by carrier data or a local network
    NOT_AVAILABLE = 1,  // no network is reached
};

}  // namespace qmk::netStatus
