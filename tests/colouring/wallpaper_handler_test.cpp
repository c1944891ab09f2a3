// The random wallpaper: each change picks a picture and a colour style uniformly from the seeded source and
// tints the pattern darker, the ground lighter; at start it also takes the banner down.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "colouring/color_styles.h"
#include "colouring/wallpaper_handler.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "scenes/colouring_tool_bar.h"
#include "services/ads/banner_service.h"
#include "support/trace_capture.h"

namespace {

// Each test gets a fresh engine with a screen and a page, builds the wallpaper behind that page,
// and changes it by calling ChangeWallpaper() or by letting the first engine step do so. A change
// sets the foreground's sprite and darker tint and the background's lighter tint. Its choices come
// from the global engine::Random, so a test that depends on them seeds it first.
constexpr int PICTURES = 6;

class Wallpaper : public ::testing::Test {
protected:
    Wallpaper() {
        // The content root is global, so the old one is kept for the destructor to put back.
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot((std::filesystem::path(ABC_SOURCE_DIR) / "content").string());
        engine::Device::SetScreenSize(1280, 800);
        e = std::make_unique<engine::Engine>();
        screen = e->CreateObject("Canvas");
        screen->AddComponent<engine::Canvas>();
        // Created before the wallpaper, so that child index 0 later proves the wallpaper was moved
        // behind it.
        engine::GameObject::Create("Page", screen)->AddRect();
    }
    ~Wallpaper() override {
        // The engine goes first, so its objects are torn down while the screen size and content
        // root still stand.
        e.reset();
        engine::Device::Reset();
        engine::Resources::SetContentRoot(oldRoot);
    }
    WallpaperHandler* Build() {
        engine::GameObject* root = scenes::BuildColouringWallpaper(screen);
        return root->GetComponent<WallpaperHandler>();
    }

    testsupport::TraceCapture trace;
    std::string oldRoot;
    std::unique_ptr<engine::Engine> e;
    engine::GameObject* screen = nullptr;
};

TEST_F(Wallpaper, TheWallpaperSitsBehindThePageWithEveryPictureAndStyle) {
    WallpaperHandler* h = Build();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(screen->GetChild(0), h->gameObject());
    EXPECT_EQ(h->bg_sprites.size(), static_cast<size_t>(PICTURES));
    EXPECT_EQ(h->colorStyle.size(), ColorStyles().size());
    EXPECT_EQ(WallpaperHandler::instance.Get(), h);
    EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
}

TEST_F(Wallpaper, EachChangeDrawsAPictureThenAStyleFromTheSeededSource) {
    WallpaperHandler* h = Build();
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        // Range leaves out its upper bound, so this gives 0 to 5. The two draws must stay in this
        // order, picture then style, to match those of ChangeWallpaper().
        const int picture = engine::Random::Range(0, PICTURES);
        const int style = engine::Random::Range(0, static_cast<int>(ColorStyles().size()));
        // Seeding again makes the handler draw the same two numbers.
        engine::Random::Seed(seed);
        h->ChangeWallpaper();
        EXPECT_EQ(h->foreground->sprite, h->bg_sprites[static_cast<size_t>(picture)]);
        EXPECT_EQ(h->foreground->color, ColorStyles()[static_cast<size_t>(style)].darker);
        EXPECT_EQ(h->background->color, ColorStyles()[static_cast<size_t>(style)].lighter);
    }
}

TEST_F(Wallpaper, EveryPictureAndStyleComesUp) {
    WallpaperHandler* h = Build();
    engine::Random::Seed(5);
    std::set<const engine::Sprite*> pictures;
    std::set<float> darker;
    // Over 200 uniform draws the chance of missing one of six pictures is about 1 in 10^15, and
    // the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        h->ChangeWallpaper();
        pictures.insert(h->foreground->sprite.get());
        // Packs red and green into one key: 0.5 and 0.25 give 500.25. Blue is left out, so styles
        // must differ in red or green to be counted apart.
        darker.insert(h->foreground->color.r * 1000 + h->foreground->color.g);
    }
    EXPECT_EQ(pictures.size(), static_cast<size_t>(PICTURES));
    EXPECT_EQ(darker.size(), ColorStyles().size());
}

TEST_F(Wallpaper, AtStartItChangesTheWallpaperAndTakesTheBannerDown) {
    qmk::ads::BannerService::SetBannerActive(true);
    // Without a banner up beforehand, the check that it is down would prove nothing.
    ASSERT_TRUE(qmk::ads::BannerService::IsBannerActive());
    WallpaperHandler* h = Build();
    // A marker colour: if it is gone after one step, the handler changed the wallpaper at start.
    h->foreground->color = engine::Color::Clear();
    e->Step(1.0f / 60);
    EXPECT_FALSE(qmk::ads::BannerService::IsBannerActive());
    EXPECT_NE(h->foreground->color, engine::Color::Clear());
}

TEST_F(Wallpaper, EmptyListsLeaveTheirPartAsItWas) {
    WallpaperHandler* h = Build();
    h->bg_sprites.clear();
    h->colorStyle.clear();
    // Taken after the lists are emptied and just before the change, so any write by the handler
    // shows up as a difference.
    const auto sprite = h->foreground->sprite;
    const engine::Color fg = h->foreground->color, bg = h->background->color;
    h->ChangeWallpaper();
    EXPECT_EQ(h->foreground->sprite, sprite);
    EXPECT_EQ(h->foreground->color, fg);
    EXPECT_EQ(h->background->color, bg);
}

}  // namespace
