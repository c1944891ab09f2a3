#pragma once
// A scene's tie between the house popup's end and the banner: when the popup closes, the banner comes back at
// the end of that frame and the stored completion runs. Newest-wins: the last one created is Instance().
// It adds itself to the popup's close list when it starts (and leaves it when its object goes); the popup has
// to exist by then, which it does whenever the interstitial list holds the house network.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace AdServers::LocalAds {

class MyInternalAd : public engine::Component {
public:
    std::function<void()> onAdComplete;
    bool isShowing = false;

    static MyInternalAd* Instance() { return instance_.Get(); }
    static void ResetForTests() { instance_.Reset(); }

    const std::function<void()>& OnAdComplete() const { return onAdComplete; }
    void OnAdComplete(std::function<void()> callback) { onAdComplete = std::move(callback); }

    void RequestAd() {}
    bool IsAdReady() const { return true; }
    // Keeps the completion and takes the banner away; it shows nothing itself.
    void ShowAd(std::function<void()> OnAdComplete);
    void OnAdFinished();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine FinishAtEndOfFrame();

    static inline engine::Ref<MyInternalAd> instance_;
    bool listening_ = false;
};

}  // namespace AdServers::LocalAds
