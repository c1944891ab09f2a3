#pragma once
// The one door to a full-screen advert. An activity at a natural break calls ShowAdIfApplicable(onComplete): the
// first adapter of the remote interstitial order that has an advert ready shows it (offline: the house advert,
// whatever the others hold), and the caller is called back 0.5 s after it closes, then HIDE is raised. Around a
// network advert SHOW and HIDE are raised for the banners.
//
// Every caller is called back exactly once:
//   - nothing ready, or nothing shown after all (no adapter ready at the moment of showing, offline without a
//     house advert, a house advert in the first session): at once, within the call (and HIDE after a SHOW);
//   - a request while another advert is up or closing: at once; the advert on screen keeps its own caller;
//   - a closed notice from an adapter whose advert is not the one on screen, or with none up, is dropped.
// The adapters are made at the one-time set-up (Init() at start-up, or the first call) and kept for the process.
// Main thread only; the 0.5 s wait runs on the shared runner, so it survives scene changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "services/ads/ad_interfaces.h"
#include "services/ads/interestial_type.h"
#include "services/netstatus/net_status.h"

namespace qmk::ads {

class InterestialService {
public:
    InterestialService() = delete;

    static constexpr float COMPLETION_DELAY = 0.5f;

    static void Init();
    static void ShowAdIfApplicable(std::function<void()> onComplete);
    static bool IsRewardAdReady();

    using StatusCallback = engine::Delegate<INTERESTIALTYPE>;
    static void AddInterestialStatusChange(StatusCallback callback);
    static void RemoveInterestialStatusChange(const StatusCallback& callback);

    // What is in place (tests and the trace).
    static const std::vector<std::shared_ptr<IInterestialAd>>& InterestialAds();
    static const std::vector<std::shared_ptr<IRewardVideoAd>>& RewardAds();
    static bool IsAdvertUp();

    static void ResetForTests();

private:
    enum class Phase { Idle, Up, Closing };

    static void EnsureSetUp();
    static bool IsInterestialReady();
    static void ShowInterestial(std::function<void()> onComplete);
    static bool IsRewardVideoReady();
    static void OnComplete();
    static void OnInComplete();
    static void AfterAdComplete();
    static engine::Routine DelayExecution(std::function<void()> act);
    static void NetStatusChange(netStatus::NETSTATUS status);
    static void Raise(INTERESTIALTYPE type);
    // Calls a caller back (when given) and traces that it was.
    static void CallBack(std::function<void()> caller);

    static inline bool setUp_ = false;
    static inline std::vector<std::shared_ptr<IInterestialAd>> interestialAds;
    static inline std::vector<std::shared_ptr<IRewardVideoAd>> rewardAds;
    static inline std::function<void()> _OnComplete;
    static inline std::function<void()> _OnInComplete;
    static inline bool _netAvailable = true;
    static inline engine::Event<INTERESTIALTYPE> interestialStatusChange;
    static inline Phase phase_ = Phase::Idle;
    static inline IInterestialAd* shown_ = nullptr;  // while Up: the adapter whose advert is on screen
};

}  // namespace qmk::ads
