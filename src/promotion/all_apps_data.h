#pragma once
// The more-apps catalogue as the content server writes it (UTF-8 JSON, keys equal to the field names, missing
// keys leave a field empty, other keys ignored):
//   {"AppsData": [{"Name": "...", "ThumbnailLink": "https://...", "ImageLink": "https://...",
//                  "StoreLink": {"Google": "https://...", "Apple": "...", "Amazon": "..."}}, ...]}
#include <string>
#include <tuple>
#include <vector>

#include "platform/json.h"

struct StoreLink {
    std::string Google;  // opened when the app's tile is tapped
    std::string Apple;
    std::string Amazon;
    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"Google", &StoreLink::Google},
        platform::json::Field{"Apple", &StoreLink::Apple},
        platform::json::Field{"Amazon", &StoreLink::Amazon},
    };
};

struct AppsData {
    std::string Name;
    std::string ThumbnailLink;  // the rotating icon's picture
    std::string ImageLink;      // the tile's picture
    ::StoreLink StoreLink;
    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"Name", &AppsData::Name},
        platform::json::Field{"ThumbnailLink", &AppsData::ThumbnailLink},
        platform::json::Field{"ImageLink", &AppsData::ImageLink},
        platform::json::Field{"StoreLink", &AppsData::StoreLink},
    };
};

struct AllAppsData {
    std::vector<::AppsData> AppsData;  // in display order
    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"AppsData", &AllAppsData::AppsData},
    };
};
