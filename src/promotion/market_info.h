#pragma once
// The store a link leads to. Only Google is used: its name is the parameter name of the store events.
#include <cstdint>

enum class MarketInfo : int32_t {
    Google = 0,
    Amazon = 1,
    IOS = 2,
};

inline const char* MarketInfoName(MarketInfo market) {
    switch (market) {
        case MarketInfo::Google: return "Google";
        case MarketInfo::Amazon: return "Amazon";
        case MarketInfo::IOS: return "IOS";
    }
    return "";
}
