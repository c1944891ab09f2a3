/*
 * Opens store pages by id: OpenMarketUrl checks the id, sends the event and then hands the link to
 * the device. The id is joined to the link unescaped, so IsStoreId is what keeps characters such
 * as '&' out of it.
 */
#include "promotion/market_url_helper.h"

#include <string>

#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "telemetry/analytics_script.h"

const char* PromotionTypeName(PromotionType type) {
    switch (type) {
        case PromotionType::MoreApps: return "MoreApps";
        case PromotionType::Promo: return "Promo";
        case PromotionType::RoundPromo: return "RoundPromo";
        case PromotionType::None: return "None";
    }
    // The returned pointer must outlive the call, so the digits sit in per-thread storage: a value
    // of 7 reads "7" until the next out-of-range call on the same thread.
    static thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(type));
    return number.c_str();
}

bool MarketURLHelper::IsStoreId(const std::string& marketUrl) {
    if (marketUrl.empty() || marketUrl.size() > 255) return false;
    for (char c : marketUrl) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_';
        if (!plain) return false;
    }
    return true;
}

bool MarketURLHelper::OpenMarketUrl(const std::string& marketUrl, PromotionType type) {
    if (!IsStoreId(marketUrl)) {
        engine::Trace::Error("store page not opened: \"" + marketUrl + "\" is not a store id");
        return false;
    }
    AnalyticsScript::Instance()->SendEvent(std::string(EVENT_PREFIX) + PromotionTypeName(type), MARKET_NAME,
                                           marketUrl);
    return engine::Device::OpenURL(MARKET_URL + marketUrl);
}
