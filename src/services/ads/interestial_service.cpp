/*
 * Turns a request for an advert into one showing and one answer to its caller. ShowAdIfApplicable
 * hands over to ShowInterestial, which picks an adapter and parks the caller in _OnComplete; the
 * adapter's close comes back through OnComplete, and DelayExecution answers the caller after the
 * wait. phase_ goes Idle, Up, Closing and back to Idle, and guards the single slots _OnComplete
 * and shown_.
 */
#include "services/ads/interestial_service.h"

#include <utility>

#include "platform/engine/trace.h"
#include "services/ads/ad_network_factory_service.h"
#include "services/ads/internal/interstitial_ad.h"
#include "services/netstatus/net_status_service.h"
#include "services/netstatus/qk_internet.h"
#include "services/remote/remote_service.h"
#include "services/routines/engine_coroutine.h"

namespace qmk::ads {

void InterestialService::Init() { EnsureSetUp(); }

void InterestialService::EnsureSetUp() {
    if (setUp_) return;
    // Set before the adapters are made, so a call that comes back in during set-up does not build
    // them twice.
    setUp_ = true;
    interestialAds = AdNetworkFactoryService::GetInterestialAds(remote::RemoteService::INTERESTIAL_NETWORKS_KEY(),
                                                                &InterestialService::OnComplete);
    rewardAds = AdNetworkFactoryService::GetRewardAds(remote::RemoteService::REWARD_NETWORKS_KEY(),
                                                      &InterestialService::OnComplete,
                                                      &InterestialService::OnInComplete);
    netStatus::NetStatusService::AddNetStatusChange(
        netStatus::NetStatusService::Callback::Function(&InterestialService::NetStatusChange));
}

// This flag only gates IsRewardAdReady; ShowInterestial asks QKInternet at the moment of showing
// instead.
void InterestialService::NetStatusChange(netStatus::NETSTATUS status) {
    _netAvailable = status == netStatus::NETSTATUS::AVAILABLE;
}

// Entries are used without a null check, so the factory's list must not hold null pointers. The
// house adapter always answers true, so a list with it in passes even offline.
bool InterestialService::IsInterestialReady() {
    for (const auto& ad : interestialAds)
        if (ad->IsAdReady()) return true;
    return false;
}

bool InterestialService::IsRewardVideoReady() {
    for (const auto& ad : rewardAds)
        if (ad->IsAdReady()) return true;
    return false;
}

bool InterestialService::IsRewardAdReady() {
    EnsureSetUp();
    return _netAvailable && IsRewardVideoReady();
}

void InterestialService::ShowAdIfApplicable(std::function<void()> onComplete) {
    EnsureSetUp();
    engine::Trace::Emit("ad", {{"kind", "interstitial"}, {"action", "ask"}});
    if (IsInterestialReady()) {
        ShowInterestial(std::move(onComplete));
        return;
    }
    CallBack(std::move(onComplete));
}

void InterestialService::CallBack(std::function<void()> caller) {
    engine::Trace::Emit("ad", {{"kind", "interstitial"}, {"action", "complete"}});
    if (caller) caller();
}

void InterestialService::ShowInterestial(std::function<void()> onComplete) {
    if (phase_ != Phase::Idle) {
        // One advert at a time: the one on screen keeps its caller, this one goes on at once.
        CallBack(std::move(onComplete));
        return;
    }
    _OnComplete = std::move(onComplete);
    IInterestialAd* chosen = nullptr;
    bool raised = false;
    if (netStatus::QKInternet::CheckInternet()) {
        for (const auto& ad : interestialAds)
            if (ad->IsAdReady()) {
                chosen = ad.get();
                break;
            }
        if (chosen) {
            // Raised before ShowAd, so the listeners have run by the time the advert comes up.
            Raise(INTERESTIALTYPE::SHOW);
            raised = true;
            chosen->ShowAd();
        }
    } else {
        // The house adapter is found by its type and not asked whether it is ready. No SHOW is
        // raised here, yet its close ends in AfterAdComplete, so listeners can get a HIDE with no
        // SHOW before it.
        for (const auto& ad : interestialAds)
            if (dynamic_cast<InternalAds::InterstitialAd*>(ad.get())) {
                chosen = ad.get();
                break;
            }
        if (chosen) chosen->ShowAd();
    }
    // ShowAd returns nothing, so the adapter is asked what happened: in the first session the
    // house adapter returns early, this is false and the caller is answered below. phase_ is still
    // Idle during ShowAd, so a close notice from inside it is dropped by OnComplete.
    if (chosen && chosen->IsAdShowing()) {
        phase_ = Phase::Up;
        // Borrowed from interestialAds, which keeps the adapter alive.
        shown_ = chosen;
        return;
    }
    // Nothing came on screen: the caller must not wait for a close that cannot come.
    CallBack(std::exchange(_OnComplete, nullptr));
    // Only balances a SHOW sent above; offline raised stays false.
    if (raised) Raise(INTERESTIALTYPE::HIDE);
}

// An adapter has to clear its own showing state before it calls this, as the house adapter does;
// otherwise the notice counts as a stray one and the caller stays unanswered.
void InterestialService::OnComplete() {
    if (phase_ != Phase::Up || !shown_ || shown_->IsAdShowing()) return;  // not the advert on screen
    phase_ = Phase::Closing;
    shown_ = nullptr;
    std::function<void()> caller = std::exchange(_OnComplete, nullptr);
    coroutines::EngineCoroutine::GenericInsance()->StartRoutine(DelayExecution(std::move(caller)));
}

void InterestialService::OnInComplete() {
    // No rewarded video is shown through this service; a stray notice only clears what could be pending.
    _OnInComplete = nullptr;
}

// The caller travels by value in the coroutine's frame, so it outlives OnComplete. For a close at
// 10.0 s, a request at 10.2 s still meets Closing and goes on without an advert; from about 10.5 s
// requests are served again.
engine::Routine InterestialService::DelayExecution(std::function<void()> act) {
    co_await engine::Seconds(COMPLETION_DELAY);
    // Idle comes before the callback, so a caller that asks for another advert from inside it is
    // not turned away.
    phase_ = Phase::Idle;
    CallBack(std::move(act));
    AfterAdComplete();
}

void InterestialService::AfterAdComplete() {
    _OnInComplete = nullptr;
    Raise(INTERESTIALTYPE::HIDE);
}

void InterestialService::Raise(INTERESTIALTYPE type) {
    engine::Trace::Emit("ad", {{"kind", "interstitial"},
                               {"action", "status"},
                               {"status", type == INTERESTIALTYPE::SHOW ? "SHOW" : "HIDE"}});
    if (interestialStatusChange.Empty()) return;
    interestialStatusChange.Invoke(type);
}

void InterestialService::AddInterestialStatusChange(StatusCallback callback) {
    EnsureSetUp();
    interestialStatusChange.Add(std::move(callback));
}

void InterestialService::RemoveInterestialStatusChange(const StatusCallback& callback) {
    interestialStatusChange.Remove(callback);
}

const std::vector<std::shared_ptr<IInterestialAd>>& InterestialService::InterestialAds() { return interestialAds; }
const std::vector<std::shared_ptr<IRewardVideoAd>>& InterestialService::RewardAds() { return rewardAds; }
// Also true while Closing, about half a second after the advert has left the screen.
bool InterestialService::IsAdvertUp() { return phase_ != Phase::Idle; }

void InterestialService::ResetForTests() {
    setUp_ = false;
    interestialAds.clear();
    rewardAds.clear();
    _OnComplete = nullptr;
    _OnInComplete = nullptr;
    _netAvailable = true;
    interestialStatusChange.Clear();
    phase_ = Phase::Idle;
    shown_ = nullptr;
}

}  // namespace qmk::ads
