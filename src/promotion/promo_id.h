#pragma once
// A promoted app's id in each store. Only the Google id is used for links; the others are carried for the
// stores the app may reach later.
#include <string>

struct PromoID {
    std::string googleMarketId;
    std::string amazonMarketId;
    std::string iosMarketId;

    const std::string& GetUrl() const { return googleMarketId; }
};
