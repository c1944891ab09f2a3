#include "services/ads/interestial_service.h"

#include "platform/engine/trace.h"

namespace qmk::ads {

void InterestialService::ShowAdIfApplicable(std::function<void()> onComplete) {
    engine::Trace::Emit("ad", {{"kind", "interstitial"}, {"action", "request"}});
    if (onComplete) onComplete();
}

}  // namespace qmk::ads
