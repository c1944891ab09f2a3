#pragma once
// What the back-key handlers need from the advert and rating code, as slots those parts fill when they are
// set up (and clear when they go): the banner switch (BannerService::SetBannerActive) and whether a rating is
// under way (RateUsProcess::IsRatingInProgress). An empty slot is an app built without that part: no banner
// to switch, no rating in progress. Main thread only.
#include <functional>

struct InputSeams {
    static inline std::function<void(bool)> SetBannerActive;
    static inline std::function<bool()> IsRatingInProgress;

    static void Reset() {
        SetBannerActive = nullptr;
        IsRatingInProgress = nullptr;
    }
};
