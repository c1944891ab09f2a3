// The navigation button's two faces and a fade over a loading picture, taken with the headless runner's
// `screenshot` and checked for what must be seen: the house or the arrow in white on the orange button, and
// half way through a fade the scene darkened with the loading picture coming up over it.
// ABC_DEBUG_PNG=DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "navigation_run.h"

namespace shelltest {
namespace {

constexpr int W = 960, H = 600;
constexpr float SCALE = W / 1280.0f;  // the canvas scale at this size
// The button's box in reference pixels from the top-left, and its face picture's side.
constexpr float BUTTON_LEFT = 24, BUTTON_TOP = 24, BUTTON_SIDE = 120, FACE_SIDE = 160;

class Png {
public:
    explicit Png(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() { SDL_FreeSurface(surface_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool Ok() const { return surface_ != nullptr; }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A point of the face picture (its pixels from the top-left) as it lies on the screen.
    SDL_Color OnFace(float fx, float fy) const {
        const float k = BUTTON_SIDE / FACE_SIDE;
        return At(static_cast<int>((BUTTON_LEFT + fx * k) * SCALE), static_cast<int>((BUTTON_TOP + fy * k) * SCALE));
    }

private:
    SDL_Surface* surface_ = nullptr;
};

bool IsWhite(SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool IsOrange(SDL_Color c) { return c.r > 220 && c.g > 100 && c.g < 200 && c.b < 90; }

class NavigationScreenshotTest : public NavigationRun {
protected:
    void Keep(const std::string& name) {
        if (const char* out = std::getenv("ABC_DEBUG_PNG"))
            std::filesystem::copy_file(File(name), std::filesystem::path(out) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    const std::string size = std::to_string(W) + "x" + std::to_string(H);
};

TEST_F(NavigationScreenshotTest, TheHomeFaceIsAHouseAndTheBackFaceAnArrow) {
    ASSERT_EQ(Run("GameMemory", "wait 0.1\nscreenshot " + File("nav-home.png") + "\n", {"--size", size}), 0);
    ASSERT_EQ(Run("TracingMain", "wait 0.1\nscreenshot " + File("nav-back.png") + "\n", {"--size", size}), 0);
    Keep("nav-home.png");
    Keep("nav-back.png");
    const Png home(File("nav-home.png")), back(File("nav-back.png"));
    ASSERT_TRUE(home.Ok());
    ASSERT_TRUE(back.Ok());
    // Low on the arrow's head the house has its door; low on the right the house has its wall and the arrow
    // nothing; both sit on the same orange disc.
    EXPECT_TRUE(IsWhite(back.OnFace(76, 108)));
    EXPECT_TRUE(IsOrange(home.OnFace(76, 108)));
    EXPECT_TRUE(IsWhite(home.OnFace(100, 112)));
    EXPECT_TRUE(IsOrange(back.OnFace(100, 112)));
    EXPECT_TRUE(IsWhite(home.OnFace(80, 50))) << "the roof";
    EXPECT_TRUE(IsOrange(home.OnFace(80, 110))) << "the door";
}

TEST_F(NavigationScreenshotTest, HalfWayToBlackTheSceneDarkensUnderTheComingLoadingPicture) {
    loadingPictures = {"pictures/loading/sun"};
    ASSERT_EQ(Run("TracingMain",
                  "wait 0.1\ntap ToGame\nwait 0.2\nscreenshot " + File("fade-half.png") + "\nwait 0.22\nscreenshot " +
                      File("fade-full.png") + "\n",
                  {"--size", size}),
              0);
    Keep("fade-half.png");
    Keep("fade-full.png");
    const Png half(File("fade-half.png")), full(File("fade-full.png"));
    ASSERT_TRUE(half.Ok());
    ASSERT_TRUE(full.Ok());
    // The "TracingMain" stand-in's backdrop is (179, 229, 252); far from the picture it is darkened by about
    // the fade's share, and once black it is black.
    const SDL_Color edge = half.At(W - 20, H - 20);
    EXPECT_GT(edge.b, 60);
    EXPECT_LT(edge.b, 200);
    EXPECT_LT(full.At(W - 20, H - 20).b, 30);
    // The sun's face in the middle: yellow coming up, and whole once the screen is black.
    const SDL_Color sunHalf = half.At(W / 2, H / 2 - 40), sunFull = full.At(W / 2, H / 2 - 40);
    EXPECT_GT(sunHalf.r, sunHalf.b + 40);
    EXPECT_GT(sunFull.r, 230);
    EXPECT_GT(sunFull.g, 180);
    EXPECT_LT(sunFull.b, 120);
}

}  // namespace
}  // namespace shelltest
