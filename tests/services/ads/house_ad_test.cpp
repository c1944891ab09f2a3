// The house advert popup: the first one is the process's, a later one stands down; each showing picks a promo
// and shows its first picture; closing answers once per showing; the picture leads to the store only through
// the grown-ups' hold gate and leaves the popup open; a popup that goes while open still answers once.
#include <string>
#include <vector>

#include "house_ad_fixture.h"
#include "platform/engine/sprite.h"

namespace housead {
namespace {

using scenes::InternalAdTemplate;

// Sprites are labelled by id and index, so Promo("com.example.a", 2) holds "com.example.a 0" and
// "com.example.a 1". With images at 0 the list stays empty, which makes the promo without a
// picture that the popup has to refuse.
PromoInfo Promo(const std::string& id, int images) {
    PromoInfo p;
    p.promoId.googleMarketId = id;
    for (int i = 0; i < images; ++i)
        p.images.push_back(engine::Sprite::RoundedRect(id + " " + std::to_string(i), 100, 60, 8));
    return p;
}

class InternalAdTest : public HouseAdScene {
protected:
    // The base fixture's constructor has already built the engine and the persistent canvas that
    // the copy hangs under. The short run gives the popup about six frames at 1/60 s before a
    // listener is added and a test body begins.
    InternalAdTest() {
        ad = CopyTemplate();
        Run(0.1f);
        // The listener notes the engine time of each close; the tests read how many entries there
        // are, so one entry stands for one answered showing.
        ad->onClose.Add(engine::Delegate<>::Lambda(this, [this] { closes.push_back(e->Time()); }));
    }
    // A tap is aimed at where the object lies at that moment, so the slide has to be over before a
    // test presses anything on the popup.
    void Show() {
        ad->ShowAd();
        Run(1.0f);  // slid in
    }
    InternalAd* ad = nullptr;
    std::vector<double> closes;
};

TEST_F(InternalAdTest, TheFirstPopupIsTheInstanceAndIsKeptALaterOneRemovesOnlyItsComponent) {
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(InternalAd::Instance(), ad);
    EXPECT_TRUE(ad->gameObject()->KeptAcrossLoads());
    EXPECT_FALSE(ad->promos.empty());
    InternalAd* second = CopyTemplate();
    // The object is fetched before the frames run, because the later component is removed during
    // them and the second pointer must not be used after that.
    engine::GameObject* secondObject = second->gameObject();
    Run(0.1f);
    EXPECT_EQ(InternalAd::Instance(), ad);
    EXPECT_EQ(secondObject->GetComponent<InternalAd>(), nullptr);
    EXPECT_EQ(secondObject->Parent(), canvasObject) << "its object stays";
}

TEST_F(InternalAdTest, EachShowingShowsTheFirstPictureOfTheChosenPromo) {
    struct Case {
        std::vector<PromoInfo> promos;
        int showings;
    };
    // The single-promo rows pin the index to 0, and the one with three pictures tells the first
    // picture from the later ones. The fixture seeds the random numbers with 7, so the draws
    // repeat from run to run, and 30 showings are what the last row relies on to meet each of its
    // three promos.
    const std::vector<Case> cases = {
        {{Promo("com.example.one", 1)}, 5},
        {{Promo("com.example.one", 3)}, 5},
        {{Promo("com.example.a", 2), Promo("com.example.b", 1), Promo("com.example.c", 2)}, 30},
    };
    for (const Case& c : cases) {
        ad->promos = c.promos;
        std::vector<int> seen(c.promos.size(), 0);
        for (int i = 0; i < c.showings; ++i) {
            Show();
            ASSERT_GE(ad->currentElement, 0);
            ASSERT_LT(ad->currentElement, static_cast<int>(c.promos.size()));
            // The popup got a copy of this promo list, so the index it drew also finds the
            // expected promo here.
            EXPECT_EQ(ad->whiteImage->sprite, c.promos[static_cast<size_t>(ad->currentElement)].images.front());
            ++seen[static_cast<size_t>(ad->currentElement)];
            // Each showing must be closed and given time to slide out, or the next call would not
            // count as a fresh showing.
            ad->OnClose();
            Run(0.5f);
        }
        for (size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << "promo " << k << " never drawn";
    }
}

TEST_F(InternalAdTest, ClosingRunsOnCloseOncePerShowingAndParksThePopup) {
    Show();
    EXPECT_TRUE(ad->IsShowing());
    Tap(InternalAdTemplate::CLOSE_BUTTON);
    // The answer comes with the tap itself, before the slide out has finished.
    ASSERT_EQ(closes.size(), 1u);
    // A second press while it slides out, and a stray call, change nothing.
    if (e->Find(InternalAdTemplate::CLOSE_BUTTON)) Tap(InternalAdTemplate::CLOSE_BUTTON);
    ad->OnClose();
    Run(0.5f);
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_FALSE(ad->IsShowing());
    // Parking switches off the animator's object, while the popup's own object stays where it was
    // under the canvas.
    EXPECT_FALSE(ad->animator->gameObject()->ActiveSelf()) << "parked";
    EXPECT_EQ(ad->gameObject()->Parent(), canvasObject) << "kept for the next showing";
    // A new showing arms the answer again: the stray calls above left the count at 1, and this
    // close takes it to 2 without a frame in between.
    Show();
    ad->OnClose();
    EXPECT_EQ(closes.size(), 2u);
}

TEST_F(InternalAdTest, ThePictureOpensTheGateAndOnlyAPassedGateOpensTheStorePage) {
    // With a single promo the store address is known whatever the random draw gives.
    ad->promos = {Promo("com.example.colours", 1)};
    Show();
    Tap(InternalAdTemplate::PICTURE);
    ASSERT_NE(ad->gate.Get(), nullptr);
    EXPECT_TRUE(ad->gate->IsGateOpen());
    EXPECT_TRUE(opened.empty()) << "a child's tap alone opens nothing";
    HoldGateThrough();
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.colours"});
    const auto urls = trace.Of("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "market://details?id=com.example.colours");
    bool reported = false;
    // Other analytics lines may be in the trace too, so the loop looks for the one with this name
    // and value instead of counting lines.
    for (const auto& l : trace.Of("analytics"))
        if (l["name"] == "GoingToMarket Promo" && l["value"] == "com.example.colours") reported = true;
    EXPECT_TRUE(reported);
    // The gate needs time to leave the screen before the popup's own close button is tapped below.
    Run(1.0f);
    EXPECT_TRUE(ad->IsShowing()) << "the popup stays open after the store page";
    EXPECT_TRUE(closes.empty());
    Tap(InternalAdTemplate::CLOSE_BUTTON);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(InternalAdTest, AGateClosedWithoutTheHoldOpensNothing) {
    Show();
    Tap(InternalAdTemplate::PICTURE);
    Run(1.0f);
    // This is the gate's close button, not the popup's, so the popup has to be showing still at
    // the end.
    Tap(scenes::HoldGateTemplate::CLOSE_BUTTON);
    Run(1.0f);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(trace.Of("url").empty());
    EXPECT_TRUE(ad->IsShowing());
}

TEST_F(InternalAdTest, APopupDestroyedWhileOpenRunsOnCloseOnceAndAClosedOneNone) {
    struct Case {
        bool open;
        size_t expected;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        // The constructor's popup is already the instance; forgetting it lets this copy take its
        // place instead of standing down.
        InternalAd::ResetForTests();
        InternalAd* popup = CopyTemplate();
        ASSERT_EQ(InternalAd::Instance(), popup);
        int runs = 0;
        popup->onClose.Add(engine::Delegate<>::Lambda(&runs, [&runs] { ++runs; }));
        if (c.open) popup->ShowAd();
        Run(0.2f);
        // The object goes during the frames that follow, so the answer is counted after the second
        // run. An open popup gives 1, a closed one 0.
        e->Destroy(popup->gameObject());
        Run(0.2f);
        EXPECT_EQ(static_cast<size_t>(runs), c.expected) << (c.open ? "open" : "closed");
    }
}

TEST_F(InternalAdTest, AnEmptyPromoListOrAPromoWithoutPictureIsReportedAndNotShown) {
    // The second list has one promo with no pictures, so a check for an empty list alone would not
    // catch it.
    for (const std::vector<PromoInfo>& promos : {std::vector<PromoInfo>{}, std::vector<PromoInfo>{Promo("x", 0)}}) {
        // Cleared for each list, so the single error expected below belongs to this showing.
        trace.errors.clear();
        ad->promos = promos;
        ad->ShowAd();
        Run(1.0f);
        EXPECT_FALSE(ad->IsShowing());
        EXPECT_EQ(trace.errors.size(), 1u);
        EXPECT_TRUE(trace.Of("popup").empty());
    }
}

TEST_F(InternalAdTest, TheTemplatesPromosComeFromTheSettingsInThePicturesOrder) {
    struct Case {
        const char* settings;
        std::vector<std::string> ids;
        size_t errors;
    };
    const auto& samples = InternalAdTemplate::SampleStoreIds();
    // Three pictures are packaged, so a fourth id is dropped without an error. An id that cannot
    // be used is replaced by the sample for the same place, here samples[1], with one error. A
    // value that is no list, or an empty list, falls back to the samples as a whole, also with one
    // error.
    const std::vector<Case> cases = {
        {"{}", samples, 0},
        {R"({"house_promos": ["org.kids.one", "org.kids.two", "org.kids.three", "org.kids.four"]})",
         {"org.kids.one", "org.kids.two", "org.kids.three"}, 0},
        {R"({"house_promos": ["org.kids.one"]})", {"org.kids.one"}, 0},
        {R"({"house_promos": ["org.kids.one", "bad id&x=1", "org.kids.three"]})",
         {"org.kids.one", samples[1], "org.kids.three"}, 1},
        {R"({"house_promos": "org.kids.one"})", samples, 1},
        {R"({"house_promos": []})", samples, 1},
    };
    for (const Case& c : cases) {
        trace.errors.clear();
        ASSERT_TRUE(platform::Settings::LoadText(c.settings));
        const std::vector<PromoInfo> promos = scenes::HousePromos();
        std::vector<std::string> ids;
        for (const PromoInfo& p : promos) {
            // GetUrl gives the bare id here, such as org.kids.one, without the market address that
            // is opened in the end.
            ids.push_back(p.promoId.GetUrl());
            ASSERT_EQ(p.images.size(), 1u);
            EXPECT_FALSE(p.images.front()->IsShape()) << "the packaged picture, " << p.promoId.GetUrl();
        }
        EXPECT_EQ(ids, c.ids) << c.settings;
        EXPECT_EQ(trace.errors.size(), c.errors) << c.settings;
    }
}

}  // namespace
}  // namespace housead
