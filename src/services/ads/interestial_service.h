#pragma once
// The one call through which an activity asks for a full-screen advert at a break. This build has no advert
// networks yet: every request is traced ({"ev":"ad","kind":"interstitial","action":"request"}) and completes
// at once, so the caller's completion runs within the call and the activity moves on as after a closed advert.
#include <functional>

namespace qmk::ads {

class InterestialService {
public:
    InterestialService() = delete;

    // Completes at once until adverts exist: calls `onComplete` (when given) before returning.
    static void ShowAdIfApplicable(std::function<void()> onComplete);
};

}  // namespace qmk::ads
