// The house interstitial ("local"): made hidden under the persistent canvas; always ready; nothing in the first
// app start; from the second on it shows and completes once per close; made again when its popup was taken
// away; a popup that goes while open still completes the waiting caller.
#include <string>
#include <vector>

#include "house_ad_fixture.h"
#include "services/ads/internal/interstitial_ad.h"

namespace housead {
namespace {

using qmk::ads::InternalAds::InterstitialAd;
using scenes::InternalAdTemplate;

class HouseInterstitialTest : public HouseAdScene {
protected:
    // The adapter is built straight in the caller's variable, as the return value is a temporary,
    // so it is neither copied nor moved on the way. Its completion writes into this fixture, which
    // outlives the adapters local to a test body.
    InterstitialAd Make() {
        return InterstitialAd([this] { completions.push_back(e->Time()); });
    }
    std::vector<double> completions;
};

TEST_F(HouseInterstitialTest, CreationPutsTheHiddenPopupUnderThePersistentCanvas) {
    InterstitialAd adapter = Make();
    EXPECT_EQ(adapter.internalAdPath, "InternalAd");
    ASSERT_NE(adapter.internalAdCanvas.Get(), nullptr);
    // The handle and the process's instance are the same popup, and it is registered although its
    // object is inactive.
    EXPECT_EQ(adapter.internalAdCanvas.Get(), InternalAd::Instance());
    EXPECT_EQ(adapter.internalAdCanvas->gameObject()->Parent(), canvasObject);
    EXPECT_FALSE(adapter.internalAdCanvas->gameObject()->ActiveSelf());
    // Making the popup is not a showing, so no advert line may be traced yet.
    EXPECT_TRUE(AdActions().empty());
}

TEST_F(HouseInterstitialTest, WithoutAPersistentCanvasItIsReportedAndShowsNothing) {
    // The canvas has to be gone before the adapter is built on the next line, with no frame
    // between, so the immediate form is needed.
    e->DestroyImmediate(canvasObject);
    InterstitialAd adapter = Make();
    EXPECT_EQ(adapter.internalAdCanvas.Get(), nullptr);
    EXPECT_TRUE(trace.errors.empty()) << "made before the first scene: the first showing makes the popup";
    // Start 3 is past the rule about the first start, so the missing canvas is what keeps the
    // advert away here.
    StartAt(3);
    adapter.ShowAd();
    EXPECT_FALSE(adapter.IsAdShowing());
    EXPECT_EQ(trace.errors.size(), 1u);
    // Being ready does not depend on a popup being there, so a caller has to check IsAdShowing
    // after ShowAd to learn whether anything came up.
    EXPECT_TRUE(adapter.IsAdReady());
}

TEST_F(HouseInterstitialTest, TheFirstStartShowsNothingLaterStartsShowAndCompleteOncePerClose) {
    struct Case {
        int session;
        bool shows;
    };
    // One adapter serves every row, so each row also checks that the one before left no state
    // behind. Starts 0 and 1 show nothing, 2 and 9 show.
    InterstitialAd adapter = Make();
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{9, true}}) {
        trace.lines.clear();
        completions.clear();
        StartAt(c.session);
        EXPECT_TRUE(adapter.IsAdReady()) << c.session;
        adapter.ShowAd();
        Run(1.0f);
        EXPECT_EQ(adapter.IsAdShowing(), c.shows) << c.session;
        EXPECT_EQ(adapter.internalAdCanvas->gameObject()->ActiveSelf(), c.shows) << c.session;
        if (!c.shows) {
            EXPECT_TRUE(AdActions().empty());
            // A showing that is refused does not run the completion; whoever asked has to go on by
            // itself.
            EXPECT_TRUE(completions.empty());
            continue;
        }
        EXPECT_EQ(AdActions(), std::vector<std::string>{"show"});
        Tap(InternalAdTemplate::CLOSE_BUTTON);
        Run(1.0f);
        EXPECT_EQ(completions.size(), 1u) << c.session;
        EXPECT_FALSE(adapter.IsAdShowing());
        // The trace holds both lines of this row because it was cleared at the row's start: show
        // from the call, close from the tap.
        EXPECT_EQ(AdActions(), (std::vector<std::string>{"show", "close"}));
    }
}

TEST_F(HouseInterstitialTest, AStorePageOpenedThroughTheGateStillLeavesTheCloseToComplete) {
    StartAt(2);
    InterstitialAd adapter = Make();
    adapter.ShowAd();
    Run(1.0f);
    Tap(InternalAdTemplate::PICTURE);
    HoldGateThrough();
    // The store page has opened by now, yet the showing goes on: the completion belongs to the
    // close and not to the visit.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(adapter.IsAdShowing());
    EXPECT_TRUE(completions.empty());
    Run(1.0f);  // the gate has slid away
    Tap(InternalAdTemplate::CLOSE_BUTTON);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(HouseInterstitialTest, APopupTakenAwayIsMadeAgainAtTheNextShowing) {
    StartAt(2);
    InterstitialAd adapter = Make();
    engine::GameObject* first = adapter.internalAdCanvas->gameObject();
    e->Destroy(first);
    Run(0.1f);
    // The adapter's handle reads null once the object is gone, and the next ShowAd starts from
    // there.
    EXPECT_EQ(adapter.internalAdCanvas.Get(), nullptr);
    adapter.ShowAd();
    Run(1.0f);
    ASSERT_NE(adapter.internalAdCanvas.Get(), nullptr);
    EXPECT_EQ(adapter.internalAdCanvas.Get(), InternalAd::Instance());
    // Passing true counts inactive objects as well, so a leftover hidden gate would raise this to
    // 2.
    EXPECT_EQ(e->FindObjectsOfType<ButtonAnimatorHandler>(true).size(), 1u) << "the old gate went with it";
    EXPECT_TRUE(adapter.IsAdShowing());
    Tap(InternalAdTemplate::CLOSE_BUTTON);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(HouseInterstitialTest, APopupDestroyedWhileShowingCompletesTheCallerOnce) {
    StartAt(2);
    InterstitialAd adapter = Make();
    adapter.ShowAd();
    Run(1.0f);
    // No button is pressed: the popup's end itself has to stand in for the close, both for the
    // waiting caller and in the trace.
    e->Destroy(adapter.internalAdCanvas->gameObject());
    Run(0.5f);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_FALSE(adapter.IsAdShowing());
    EXPECT_EQ(AdActions(), (std::vector<std::string>{"show", "close"}));
}

TEST_F(HouseInterstitialTest, TwoAdaptersShareOnePopupAndOnlyTheOneThatShowedCompletes) {
    StartAt(2);
    std::vector<int> done;
    InterstitialAd one([&done] { done.push_back(1); });
    InterstitialAd two([&done] { done.push_back(2); });
    // The second adapter's copy stands down during these frames, after which both handles lead to
    // the first popup.
    Run(0.1f);
    EXPECT_EQ(one.internalAdCanvas.Get(), two.internalAdCanvas.Get());
    // Neither popup has been shown yet, so the search must include inactive objects to find the
    // one that is left.
    EXPECT_EQ(e->FindObjectsOfType<InternalAd>(true).size(), 1u) << "the second copy is gone";
    EXPECT_EQ(e->FindObjectsOfType<ButtonAnimatorHandler>(true).size(), 1u) << "and so is its gate";
    two.ShowAd();
    Run(1.0f);
    EXPECT_FALSE(one.IsAdShowing());
    EXPECT_TRUE(two.IsAdShowing());
    // The call must neither restart the popup nor add this adapter to those waiting for the close;
    // otherwise 1 would turn up in done as well.
    one.ShowAd();  // already on screen: nothing more
    Tap(InternalAdTemplate::CLOSE_BUTTON);
    EXPECT_EQ(done, std::vector<int>{2});
}

}  // namespace
}  // namespace housead
