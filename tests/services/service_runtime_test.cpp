// The services' runtime: the shared routine runner, the app-state and network-status events, the reachability
// test and the first-wins scene singleton.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "services/appstate/app_state_service.h"
#include "services/appstate/engine_app_state.h"
#include "services/mb_singleton.h"
#include "services/netstatus/net_status_service.h"
#include "services/netstatus/qk_internet.h"
#include "services/routines/coroutine_service.h"
#include "services/routines/engine_coroutine.h"

namespace {

using qmk::appstate::APPSTATETYPE;
using qmk::appstate::AppStateService;
using qmk::coroutines::EngineCoroutine;
using qmk::netStatus::NETSTATUS;
using qmk::netStatus::NetStatusService;
using qmk::netStatus::QKInternet;

// The step length for the timed runs below, sixty steps to a second. Expected times are given a
// margin of a few steps around whole seconds.
constexpr float DT = 1.0f / 60;

// Runs an engine with two empty scenes, so that a test can load the second and see what survives.
// The services keep static state, which the destructor resets while the engine member still
// exists.
class ServiceRuntime : public ::testing::Test {
protected:
    ServiceRuntime() {
        e.Scenes().RegisterScene("One", [] {});
        e.Scenes().RegisterScene("Two", [] {});
        e.Scenes().LoadNow("One");
    }
    ~ServiceRuntime() override {
        NetStatusService::ResetForTests();
        AppStateService::ResetForTests();
        // Reachability is process-wide; a test that ended offline would otherwise start the next
        // one offline.
        engine::Device::SetNetworkReachable(true);
    }
    engine::Engine e;
};

// Free functions with namespace-scope lists, because a callback built from a function pointer can
// be built again later and still match for removal. The lists outlive a test, so each test clears
// its own before subscribing.
std::vector<NETSTATUS> heard;
void Hear(NETSTATUS s) { heard.push_back(s); }
std::vector<APPSTATETYPE> states;
void HearState(APPSTATETYPE s) { states.push_back(s); }

TEST_F(ServiceRuntime, ASubscriberHearsAvailableAtOnceThenTheLossAtTheFirstPoll) {
    heard.clear();
    // The network is already down before the subscription, yet the first call still says
    // AVAILABLE: it passes on the starting status, not a fresh test.
    engine::Device::SetNetworkReachable(false);
    NetStatusService::AddNetStatusChange(NetStatusService::Callback::Function(&Hear));
    ASSERT_EQ(heard, std::vector<NETSTATUS>{NETSTATUS::AVAILABLE});
    EXPECT_FALSE(QKInternet::CheckInternet()) << "the immediate test already knows";
    // The two runs straddle the two-second poll: nothing new at 1.9 s, the loss by 2.1 s.
    e.RunFor(1.9f, DT);
    EXPECT_EQ(heard.size(), 1u);
    e.RunFor(0.2f, DT);
    EXPECT_EQ(heard, (std::vector<NETSTATUS>{NETSTATUS::AVAILABLE, NETSTATUS::NOT_AVAILABLE}));
    EXPECT_EQ(NetStatusService::Status(), NETSTATUS::NOT_AVAILABLE);
}

TEST_F(ServiceRuntime, ALossAndReturnWithinOnePeriodRaisesNothingAndPollingSurvivesSceneLoads) {
    heard.clear();
    NetStatusService::AddNetStatusChange(NetStatusService::Callback::Function(&Hear));
    // The loss lasts from 0.5 s to 1.5 s, wholly before the poll near 2 s. Running on to 4.5 s
    // covers two polls, and neither sees a change.
    e.RunFor(0.5f, DT);
    engine::Device::SetNetworkReachable(false);
    e.RunFor(1.0f, DT);
    engine::Device::SetNetworkReachable(true);
    e.RunFor(3.0f, DT);
    EXPECT_EQ(heard.size(), 1u);
    e.Scenes().LoadNow("Two");
    engine::Device::SetNetworkReachable(false);
    // Slightly longer than one period, so a poll falls inside the run wherever the scene load came
    // in the cycle.
    e.RunFor(2.1f, DT);
    EXPECT_EQ(heard.back(), NETSTATUS::NOT_AVAILABLE);
    // This is a new callback object, so removal has to go by the function it points to and not by
    // the object's identity.
    NetStatusService::RemoveNetStatusChange(NetStatusService::Callback::Function(&Hear));
    engine::Device::SetNetworkReachable(true);
    e.RunFor(2.1f, DT);
    EXPECT_EQ(heard.size(), 2u) << "a removed subscriber hears nothing";
}

TEST_F(ServiceRuntime, BackgroundResumeAndQuitBecomeOneEvent) {
    states.clear();
    AppStateService::AddAppStatusChange(AppStateService::Callback::Function(&HearState));
    EXPECT_TRUE(states.empty()) << "adding does not call";
    e.SetPaused(true);
    e.SetPaused(false);
    e.Quit();
    // Pausing and quitting share one value, so a subscriber cannot tell them apart and must be
    // ready for either.
    EXPECT_EQ(states, (std::vector<APPSTATETYPE>{APPSTATETYPE::PAUSE_OR_QUIT, APPSTATETYPE::RESUME,
                                                  APPSTATETYPE::PAUSE_OR_QUIT}));
}

TEST_F(ServiceRuntime, TheSharedRunnerOutlivesSceneLoadsAndGetInstanceMakesANewOneEachCall) {
    EngineCoroutine* shared = EngineCoroutine::GenericInsance();
    EXPECT_EQ(EngineCoroutine::GetGenericInstance(), shared);
    EXPECT_NE(EngineCoroutine::GetInstance("A"), EngineCoroutine::GetInstance("A"));
    int ticks = 0;
    // The routine reaches ticks through this closure, so the closure must live as long as the
    // routine does. Starting a temporary lambda here would leave the routine reading a dead
    // object.
    auto count = [&ticks]() -> engine::Routine {
        for (;;) {
            co_await engine::Seconds(1);
            ++ticks;
        }
    };
    shared->StartRoutine(count());
    e.Scenes().LoadNow("Two");
    // Ticks fall at 1 s and 2 s; the extra 0.05 s, three steps, absorbs rounding in the summed
    // step times.
    e.RunFor(2.05f, DT);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(EngineCoroutine::GenericInsance(), shared);
    shared->Destroy();
    e.Step(DT);
    // Long enough for two more ticks if the routine were still running.
    e.RunFor(2, DT);
    EXPECT_EQ(ticks, 2) << "destroying the runner ends its routines";
    EXPECT_NE(EngineCoroutine::GenericInsance(), nullptr) << "made again on the next request";
}

TEST_F(ServiceRuntime, ThePlainRunnerGoesWithTheScene) {
    ICoroutineService* plain = CoroutineService::GetGenericInstance();
    EXPECT_EQ(CoroutineService::GetGenericInstance(), plain);
    // Asking for a new instance leaves the generic one apart, whereas the repeated generic request
    // above returns the same runner.
    EXPECT_NE(CoroutineService::GetNewInstance(), plain);
    e.Scenes().LoadNow("Two");
    e.Step(DT);
    // Unlike the shared runner, this one is not kept across loads, so a pointer to it must not be
    // used after the scene changes. The next request makes another.
    EXPECT_EQ(e.Find(CoroutineService::RUNNER_NAME), nullptr);
    EXPECT_NE(CoroutineService::GetGenericInstance(), nullptr);
}

// A minimal singleton for the test below. The class passes itself to the base as the template
// argument, and TYPE_NAME is the text the test expects as the name of the object made for it.
class Jukebox final : public MBSingleton<Jukebox> {
public:
    static constexpr const char* TYPE_NAME = "Jukebox";
};

TEST_F(ServiceRuntime, ALaterSingletonLosesItsComponentAndTheFirstStays) {
    // No Jukebox exists yet, so the request itself creates the object and its component.
    Jukebox* first = Jukebox::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Jukebox");
    e.Scenes().LoadNow("Two");
    engine::GameObject* later = e.CreateObject("Later");
    later->AddComponent<Jukebox>();
    // The step gives the later component its chance to find the first one and remove itself.
    e.Step(DT);
    EXPECT_EQ(Jukebox::instance(), first);
    EXPECT_EQ(later->GetComponent<Jukebox>(), nullptr);
    EXPECT_NE(e.Find("Later"), nullptr) << "only the component goes";
}

}  // namespace
