// The banner switch of an activity scene, and the shared break counter that lives on the kept object.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "services/ads/ad_counter_check.h"
#include "services/ads/banner_service.h"
#include "services/ads/show_ads.h"
#include "shell/app_constants.h"

namespace {

using qmk::ads::BannerService;
using qmk::ads::ShowAds;

// The advert switches, the banner state and the break counter are static and outlive the engine,
// so the destructor returns them to their starting values for the next test.
class ShowAdsTest : public ::testing::Test {
protected:
    ~ShowAdsTest() override {
        AppConstants::IS_FIRST_TIME = true;
        AppConstants::ADS_LOCAL = AppConstants::ADS_REMOTE = true;
        BannerService::SetBannerActive(false);
        qmk::ads::AdCounterCheck::_interstitialCounter.reset();
    }
    // Adds the component and runs one step, so that its start-up has asked for banners before the
    // caller looks. The engine's object owns the result.
    ShowAds* Started() {
        auto* ads = e.CreateObject("Ads")->AddComponent<ShowAds>();
        e.Step(1.0f / 60);
        return ads;
    }
    engine::Engine e;
};

TEST_F(ShowAdsTest, StartingSwitchesBannersOnOnlyPastTheFirstRunWithAdvertsAllowed) {
    // One row lets everything through and the other three each block a single condition, so a
    // condition left out of the check fails in its own row.
    struct Case {
        bool firstRun, local, remote, banner;
    } cases[] = {
        {false, true, true, true},
        {true, true, true, false},
        {false, false, true, false},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        AppConstants::IS_FIRST_TIME = c.firstRun;
        AppConstants::ADS_LOCAL = c.local;
        AppConstants::ADS_REMOTE = c.remote;
        // Components from earlier rows are still in the scene and the first row turns banners on.
        // Clearing the state here makes the result belong to this row alone.
        BannerService::SetBannerActive(false);
        ShowAds* ads = Started();
        EXPECT_EQ(BannerService::IsBannerActive(), c.banner) << c.firstRun << c.local << c.remote;
        EXPECT_EQ(ads->adshown, c.banner);
        EXPECT_EQ(ShowAds::instance(), ads) << "the newest";
    }
}

TEST_F(ShowAdsTest, ShowAgainAsksAfreshAndStopsWhenAdvertsWereSwitchedOff) {
    AppConstants::IS_FIRST_TIME = false;
    ShowAds* ads = Started();
    ASSERT_TRUE(ads->adshown);
    ads->Show();
    EXPECT_TRUE(BannerService::IsBannerActive());
    // Only the remote switch goes off, which is enough to make the next Show take the banners
    // down.
    AppConstants::ADS_REMOTE = false;
    ads->Show();
    EXPECT_FALSE(BannerService::IsBannerActive()) << "off first, and not on again";
    EXPECT_FALSE(ads->adshown);
}

TEST_F(ShowAdsTest, HideAndDestroyForgetTheAskButLeaveTheBanners) {
    AppConstants::IS_FIRST_TIME = false;
    ShowAds* ads = Started();
    ads->Hide();
    EXPECT_FALSE(ads->adshown);
    EXPECT_TRUE(BannerService::IsBannerActive());
    // Destroyed at once, so the instance must be cleared without a further step.
    e.DestroyImmediate(ads->gameObject());
    EXPECT_EQ(ShowAds::instance(), nullptr);
    EXPECT_TRUE(BannerService::IsBannerActive());
}

TEST_F(ShowAdsTest, EachStartingCounterCheckPutsAFreshCounterOfTwoInPlace) {
    e.CreateObject("Check")->AddComponent<qmk::ads::AdCounterCheck>();
    e.Step(1.0f / 60);
    // This copy keeps the first counter alive. Without it the second counter could be given the
    // same address, and the comparison below would prove nothing.
    auto first = qmk::ads::AdCounterCheck::_interstitialCounter;
    ASSERT_NE(first, nullptr);
    first->IncrementCounter();
    first->IncrementCounter();
    EXPECT_TRUE(first->IsCounterReached()) << "a limit of two";
    e.CreateObject("Check")->AddComponent<qmk::ads::AdCounterCheck>();
    e.Step(1.0f / 60);
    EXPECT_NE(qmk::ads::AdCounterCheck::_interstitialCounter, first);
    // The first counter stood at two, so a zero shows that the count starts again and is not
    // carried over.
    EXPECT_EQ(qmk::ads::AdCounterCheck::_interstitialCounter->GetCurrentIndex(), 0);
}

}  // namespace
