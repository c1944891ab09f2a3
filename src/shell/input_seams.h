#pragma once
// What the back-key handlers need from the rating code, as a slot it fills when it is set up (and clears when it
// goes): whether a rating is under way (RateUsProcess::IsRatingInProgress). An empty slot is an app built without
// it: no rating in progress. Main thread only.
#include <functional>

struct InputSeams {
    static inline std::function<bool()> IsRatingInProgress;

    static void Reset() {
        IsRatingInProgress = nullptr;
    }
};
