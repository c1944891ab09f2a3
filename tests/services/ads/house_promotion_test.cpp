// The packaged house-promotion list and its panel (InternalAdManager), and the scene's tie between the house
// popup's end and the banner (MyInternalAd).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "house_ad_fixture.h"
#include "platform/engine/image.h"
#include "services/ads/banner_service.h"

namespace housead {
namespace {

using AdServers::LocalAds::MyInternalAd;

class PromoDataTest : public HouseAdScene {
protected:
    // The object stays inactive until the panel and its image are set, so the manager does not
    // come to life with those fields empty. The panel is switched off by itself, which keeps it
    // hidden when its parent is activated. Each call overwrites panel, so after two calls it is
    // the later manager's.
    InternalAdManager* Manager() {
        engine::GameObject* o = e->CreateObject("Promotion");
        o->SetActive(false);
        auto* manager = o->AddComponent<InternalAdManager>();
        panel = e->CreateObject("Panel", o);
        manager->panelObject = panel;
        manager->panelImage = panel->AddComponent<engine::Image>();
        panel->SetActive(false);
        o->SetActive(true);
        return manager;
    }
    // A content folder of its own holding `json` as the list, and one picture.
    void UseContent(const std::string& json) {
        // The folder lies in the fixture's temporary directory, so it is removed with it, and the
        // fixture's destructor puts the old content root back.
        const auto root = dir / "content";
        std::filesystem::create_directories(root / "InternalAd");
        std::filesystem::create_directories(root / "pictures");
        // The stream is a temporary that closes at the end of this statement, so the whole list is
        // on disk before anything loads it.
        std::ofstream(root / "InternalAd" / "PromoData.json") << json;
        // The star is the one picture here: pictures/star can be loaded and pictures/none cannot.
        // Overwriting is needed because a test may call this several times on the same folder.
        std::filesystem::copy_file(std::filesystem::path(ABC_SOURCE_DIR) / "content/pictures/star.png",
                                   root / "pictures/star.png", std::filesystem::copy_options::overwrite_existing);
        engine::Resources::SetContentRoot(root.string());
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(PromoDataTest, ThePackagedListLoadsEveryEntryInOrderWithItsPicture) {
    InternalAdManager* manager = Manager();
    // The path has no extension; the file behind it is PromoData.json.
    EXPECT_EQ(manager->jsonPath, "InternalAd/PromoData");
    ASSERT_TRUE(manager->LoadData());
    EXPECT_TRUE(trace.errors.empty());
    const std::vector<std::string> ids = {"com.example.abccolouring", "com.example.counting123",
                                          "com.example.shapespuzzle"};
    ASSERT_EQ(manager->promoData.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(manager->promoData[i].marketUrl, ids[i]);
        ASSERT_NE(manager->promoData[i].panelSprite, nullptr);
        // The width is that of the packaged pictures, so an empty or substitute sprite would not
        // pass.
        EXPECT_EQ(manager->promoData[i].panelSprite->Size().x, 1040);
    }
}

TEST_F(PromoDataTest, ABadListIsReportedAndKeepsWhatCanBeShown) {
    struct Case {
        const char* json;
        std::vector<std::string> kept;
    };
    // The first four rows leave nothing to show: broken text, a list at the root, a number in
    // place of the list, and an empty list. The last drops three of its five entries, for an id
    // that is no text, an id with characters that do not belong in one, and a picture that is not
    // there, and keeps a and c in their order.
    const std::vector<Case> cases = {
        {"{not json", {}},
        {R"(["a"])", {}},
        {R"({"promoJsonDatas": 3})", {}},
        {R"({"promoJsonDatas": []})", {}},
        {R"({"promoJsonDatas": [{"marketUrlPath": "org.kids.a", "panelSpritePath": "pictures/star"},
                                 {"marketUrlPath": 5, "panelSpritePath": "pictures/star"},
                                 {"marketUrlPath": "evil&x=1", "panelSpritePath": "pictures/star"},
                                 {"marketUrlPath": "org.kids.b", "panelSpritePath": "pictures/none"},
                                 {"marketUrlPath": "org.kids.c", "panelSpritePath": "pictures/star"}]})",
         {"org.kids.a", "org.kids.c"}},
    };
    for (const Case& c : cases) {
        UseContent(c.json);
        trace.errors.clear();
        // The test has made no manager of its own, so instance() has to supply one.
        InternalAdManager* manager = InternalAdManager::instance();
        // Loading succeeds as soon as one entry is kept, so the last row returns true although
        // errors were reported.
        EXPECT_EQ(manager->LoadData(), !c.kept.empty()) << c.json;
        std::vector<std::string> kept;
        for (const PromoData& p : manager->promoData) kept.push_back(p.marketUrl);
        EXPECT_EQ(kept, c.kept) << c.json;
        EXPECT_FALSE(trace.errors.empty()) << c.json;
    }
}

TEST_F(PromoDataTest, AMissingListIsReported) {
    UseContent("{}");
    // The folder is built first and just the list taken out, so the content root itself is valid
    // and the missing file is the cause of the failure.
    std::filesystem::remove(dir / "content/InternalAd/PromoData.json");
    trace.errors.clear();
    EXPECT_FALSE(InternalAdManager::instance()->LoadData());
    EXPECT_FALSE(trace.errors.empty());
}

TEST_F(PromoDataTest, ThePanelShowsAnEntryOpensItsStorePageThroughTheGateAndCloses) {
    engine::GameObject* gateCanvas = e->CreateObject("Canvas");
    gateCanvas->AddComponent<engine::Canvas>();
    // The manager's click leads to a gate found in the scene, so one has to be built on a canvas
    // before the click.
    scenes::BuildHoldGate(gateCanvas);
    InternalAdManager* manager = Manager();
    ASSERT_TRUE(manager->LoadData());
    int closed = 0;
    manager->onPanelClosed = [&closed] { ++closed; };
    manager->Show();
    EXPECT_TRUE(panel->ActiveSelf());
    // The reference points into the manager's list and stays good because the list is not loaded
    // again in this test.
    const PromoData& shown = manager->promoData[static_cast<size_t>(manager->currentElement)];
    EXPECT_EQ(manager->panelImage->sprite, shown.panelSprite);
    // The click opens the gate; the store page follows once the button has been held for its full
    // time.
    manager->OnClick();
    EXPECT_TRUE(opened.empty()) << "not before a grown-up holds the gate";
    HoldGateThrough();
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + shown.marketUrl});
    manager->OnClose();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(PromoDataTest, TheFirstManagerIsKeptALaterOneRemovesOnlyItsComponent) {
    InternalAdManager* first = Manager();
    EXPECT_EQ(InternalAdManager::instance(), first);
    InternalAdManager* later = Manager();
    // Taken before the frames run, since the later manager's pointer is not to be used once its
    // component has been removed.
    engine::GameObject* laterObject = later->gameObject();
    Run(0.1f);
    EXPECT_EQ(InternalAdManager::instance(), first);
    EXPECT_EQ(laterObject->GetComponent<InternalAdManager>(), nullptr);
}

class MyInternalAdTest : public HouseAdScene {
protected:
    MyInternalAdTest() {
        // The popup must exist before a tie is started, because a tie that starts without one
        // reports an error and has no close to follow.
        popup = CopyTemplate();
        StartAt(2);
    }
    MyInternalAd* Make() {
        engine::GameObject* o = e->CreateObject("MyInternalAd");
        auto* tie = o->AddComponent<MyInternalAd>();
        Run(0.05f);  // it starts
        return tie;
    }
    InternalAd* popup = nullptr;
};

TEST_F(MyInternalAdTest, ThePopupsCloseBringsTheBannerBackAtTheEndOfTheFrameAndCompletes) {
    MyInternalAd* tie = Make();
    EXPECT_EQ(MyInternalAd::Instance(), tie);
    EXPECT_TRUE(tie->IsAdReady());
    int completed = 0;
    // This marks the tie as showing and takes the banner down, but does not bring up the popup;
    // the test does that itself below.
    tie->ShowAd([&completed] { ++completed; });
    EXPECT_TRUE(tie->isShowing);
    EXPECT_FALSE(qmk::ads::BannerService::IsBannerActive());
    popup->ShowAd();
    Run(1.0f);
    // The close is called between two frames, so the work put off to the end of the frame runs in
    // the single step below. Until then the banner stays away and the completion has not run.
    popup->OnClose();
    EXPECT_FALSE(qmk::ads::BannerService::IsBannerActive()) << "not yet: at the end of the frame";
    EXPECT_EQ(completed, 0);
    e->Step(DT);
    EXPECT_TRUE(qmk::ads::BannerService::IsBannerActive());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tie->isShowing);
}

TEST_F(MyInternalAdTest, EachStartedOneFollowsTheCloseAndLeavesTheListWithItsObject) {
    // Counted first because the popup may have listeners of its own; the test then looks at the
    // difference, plus 2 and back again.
    const size_t before = popup->onClose.Count();
    MyInternalAd* a = Make();
    MyInternalAd* b = Make();
    EXPECT_EQ(MyInternalAd::Instance(), b) << "the newest";
    EXPECT_EQ(popup->onClose.Count(), before + 2);
    e->Destroy(a->gameObject());
    e->Destroy(b->gameObject());
    Run(0.1f);
    // A listener left behind would be called at the next close for an object that no longer
    // exists.
    EXPECT_EQ(popup->onClose.Count(), before);
}

TEST_F(MyInternalAdTest, StartingWithoutThePopupIsReported) {
    // The popup has to be gone before the tie starts, and the errors are cleared afterwards so
    // that the one counted comes from the start.
    e->DestroyImmediate(popup->gameObject());
    trace.errors.clear();
    Make();
    EXPECT_EQ(trace.errors.size(), 1u);
}

}  // namespace
}  // namespace housead
