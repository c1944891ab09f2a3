#pragma once
// Every store page opens through OpenMarketUrl: it reports "GoingToMarket " + the type's name (parameter
// "Google", the store id as value) and opens "market://details?id=" + the store id through the device seam.
// Store ids also come from downloaded catalogues, so only a plain id (letters, digits, '.' and '_', as a store
// package name is written) is opened: anything else would change the link and is refused with a trace error,
// sending nothing and opening nothing.
#include <string>

#include "promotion/promotion_type.h"

class MarketURLHelper {
public:
    static constexpr const char* MARKET_URL = "market://details?id=";
    static constexpr const char* EVENT_PREFIX = "GoingToMarket ";
    static constexpr const char* MARKET_NAME = "Google";  // MarketInfo::Google

    // True when the store page was asked for.
    static bool OpenMarketUrl(const std::string& marketUrl, PromotionType type);
    static bool IsStoreId(const std::string& marketUrl);
};
