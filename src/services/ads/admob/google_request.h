#pragma once
// The request every Google adapter sends (but the readadex banner): tagged for child-directed treatment as
// the adapter's switch says, and rated for general audiences.
#include "platform/ads/google_ads.h"

namespace qmk::ads::admob {

inline constexpr const char* MAX_AD_CONTENT_RATING = "max_ad_content_rating";
inline constexpr const char* CONTENT_RATING_G = "G";

inline platform::ads::AdRequest GoogleRequest(bool childDirected) {
    platform::ads::AdRequest request;
    request.TagForChildDirectedTreatment(childDirected).AddExtra(MAX_AD_CONTENT_RATING, CONTENT_RATING_G);
    return request;
}

}  // namespace qmk::ads::admob
