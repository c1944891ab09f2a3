// The house advert as a child sees it, drawn offscreen over the tracing background: the promo's picture fills
// the card (sampled against the packaged picture itself), the red close disc sits on the card's corner, and
// the scene behind is dimmed. ABC_DEBUG_PNG=DIR keeps the picture (docs/house-advert.png is one).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "house_ad_fixture.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/image.h"
#include "scenes/ui_kit.h"

namespace housead {
namespace {

using scenes::InternalAdTemplate;

struct Png {
    explicit Png(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() { SDL_FreeSurface(surface); }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Surface* surface = nullptr;
};

bool Near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class HouseAdScreenshotTest : public HouseAdScene {};

TEST_F(HouseAdScreenshotTest, TheChosenPromoFillsTheCardWithItsCloseDiscOnTheCornerOverADimmedScene) {
    // The scene underneath: the tracing background on a canvas of its own, below the persistent one.
    engine::GameObject* scene = e->CreateObject("Canvas");
    scene->AddComponent<engine::Canvas>()->sortingOrder = -1;
    engine::GameObject* back = e->CreateObject("Background", scene);
    back->AddRect().Stretch();
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->sprite = engine::Sprite::FromPicture(engine::Resources::LoadPicture("pictures/background"));
    engine::Random::Seed(3);

    InternalAd* ad = CopyTemplate();
    ASSERT_NE(ad, nullptr);
    Run(0.1f);
    ad->ShowAd();
    Run(1.5f);  // slid in, the backdrop faded to its colour
    ASSERT_TRUE(ad->IsShowing());
    backends::sdl::OffscreenRenderer shot(1280, 800);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    shot.Render(*e);
    if (const char* out = std::getenv("ABC_DEBUG_PNG")) {
        std::string error;
        EXPECT_TRUE(shot.SavePng(std::string(out) + "/house-advert.png", error)) << error;
    }
    EXPECT_TRUE(trace.errors.empty());

    // The picture box is 1040x650 at the screen's centre (the canvas is at scale 1 on 1280x800).
    const std::string picture = InternalAdTemplate::HousePictures()[static_cast<size_t>(ad->currentElement)];
    Png source(std::string(ABC_SOURCE_DIR) + "/content/" + picture + ".png");
    ASSERT_NE(source.surface, nullptr) << picture;
    ASSERT_EQ(source.surface->w, 1040);
    const int left = 640 - 520, top = 400 - 325;
    int matched = 0, samples = 0;
    for (int y = 40; y < 650; y += 61)
        for (int x = 40; x < 1040; x += 97) {
            ++samples;
            if (Near(shot.Pixel(left + x, top + y), source.At(x, y), 24)) ++matched;
        }
    EXPECT_GE(matched, samples * 9 / 10) << picture << ": " << matched << " of " << samples;

    // The close disc: red, just left of its white cross.
    const engine::Vector2 corner = scenes::kit::CloseCorner(InternalAdTemplate::CARD_SIZE);
    const SDL_Color disc = shot.Pixel(static_cast<int>(640 + corner.x - 32), static_cast<int>(400 - corner.y));
    EXPECT_GT(disc.r, 180);
    EXPECT_LT(disc.g, 100);
    // Beside the card the background shows through, dimmed.
    const SDL_Color dimmed = shot.Pixel(20, 400);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 150) << "dimmed";
    EXPECT_GT(dimmed.r + dimmed.g + dimmed.b, 3 * 20) << "but the scene still shows";
}

TEST_F(HouseAdScreenshotTest, ThePicturesGateDrawsOverTheAdvert) {
    InternalAd* ad = CopyTemplate();
    ASSERT_NE(ad, nullptr);
    Run(0.1f);
    ad->ShowAd();
    Run(1.5f);
    Tap(InternalAdTemplate::PICTURE);
    Run(1.5f);
    backends::sdl::OffscreenRenderer shot(1280, 800);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    shot.Render(*e);
    if (const char* out = std::getenv("ABC_DEBUG_PNG")) {
        std::string error;
        shot.SavePng(std::string(out) + "/house-advert-gate.png", error);
    }
    // The hold button's purple face, 70 below the screen's centre, over where the advert's picture lies.
    const int cx = 640, cy = 400 + static_cast<int>(-scenes::HoldGateTemplate::HOLD_BUTTON_Y);
    const SDL_Color face = shot.Pixel(cx, cy - 60);
    EXPECT_GT(face.b, face.g + 40) << "the purple face";
}

}  // namespace
}  // namespace housead
