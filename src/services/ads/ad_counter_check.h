#pragma once
// Holds the interstitial counter that the tracing game and the worksheets share. Starting one puts a fresh
// Counter(2) in place (its count restarts at 0), so it belongs on an object that is not reloaded with every
// break: the app's persistent object.
#include <memory>

#include "platform/engine/component.h"
#include "services/ads/counter.h"

namespace qmk::ads {

class AdCounterCheck final : public engine::Component {
public:
    static constexpr int32_t BREAKS_PER_ADVERT = 2;

    static inline std::shared_ptr<Counter> _interstitialCounter;

protected:
    void OnStart() override { _interstitialCounter = std::make_shared<Counter>(BREAKS_PER_ADVERT); }
};

}  // namespace qmk::ads
