#pragma once
// What the interstitial and banner services see of a network adapter. Adapters are made once by
// AdNetworkFactoryService and live for the process; everything runs on the main thread.
//   IBannerAd: ShowAd(pos) shows (or loads and then shows) a banner at pos; HideAd() takes it away. The adapter
//     calls the onBannerReady it was made with, passing itself, each time a banner has loaded.
//   IFullScreenAd: loading starts when the adapter is made; IsAdReady() tells whether ShowAd() would show
//     something now. After a shown advert is closed the adapter calls the OnComplete it was made with, once,
//     and loads the next one. IsAdShowing() (true from a ShowAd() that put the advert on screen until it is
//     closed) lets the service tell a request that showed nothing from one that did, so no caller waits for a
//     close that cannot come.
#include <cstdint>
#include <functional>

namespace qmk::ads {

enum class BannerPos : int32_t { TOP = 0, BOTTOM = 1 };

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void HideAd() = 0;
    virtual void ShowAd(BannerPos pos) = 0;
};

class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual void ShowAd() = 0;
    virtual bool IsAdReady() = 0;
    virtual bool IsAdShowing() const = 0;
};

class IInterestialAd : public IFullScreenAd {};
class IRewardVideoAd : public IFullScreenAd {};

using OnBannerReady = std::function<void(IBannerAd*)>;
using AdCallback = std::function<void()>;

}  // namespace qmk::ads
