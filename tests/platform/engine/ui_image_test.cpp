/*
 * Checks the Image component and the sprites, pictures and materials it draws with. The tests set
 * fields or call setters, then read the results back at once without stepping a frame. Bad input
 * is corrected or refused, and the fixture's error list shows how often it was reported.
 */
#include "platform/engine/image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

TEST(UiImage, FillAmountIsClampedAndBadFillInputIsReported) {
    UiScene s;
    Image* image = s.Box("Track", {640, 400}, {100, 100})->GetComponent<Image>();
    for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {0.3f, 0.3f}, {2.0f, 1.0f}}) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->FillAmount(), out);
    }
    EXPECT_TRUE(s.errors.empty());
    // NaN cannot be clamped, so it is reported and the last good value stays: 1, from the 2.0
    // clamped above.
    image->SetFillAmount(NAN);
    image->fillMethod = FillMethod::Vertical;
    // 3 is not a valid origin for a vertical fill, so it is reported and the origin reads back as
    // 0.
    image->SetFillOrigin(3);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(image->FillOrigin(), 0);
    EXPECT_EQ(s.errors.size(), 2u);
}

TEST(UiImage, OnlyAFilledImageIsCutByItsFill) {
    UiScene s;
    Image* image = s.Box("Track", {640, 400}, {100, 100})->GetComponent<Image>();
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    // The fill settings have no effect until the type is Filled. After that a fill of 0.25 cuts
    // off u = 0.9 and keeps u = 0.1.
    EXPECT_TRUE(image->CoversUv({0.9f, 0.5f}));
    image->type = ImageType::Filled;
    EXPECT_FALSE(image->CoversUv({0.9f, 0.5f}));
    EXPECT_TRUE(image->CoversUv({0.1f, 0.5f}));
}

TEST(UiImage, InstanceMaterialChangesOneImageOnly) {
    UiScene s;
    auto shared = std::make_shared<Material>("dots");
    Image* a = s.Box("a", {100, 100}, {10, 10})->GetComponent<Image>();
    Image* b = s.Box("b", {100, 100}, {10, 10})->GetComponent<Image>();
    a->material = b->material = shared;
    // Gives this image its own copy of the material, so the shared one keeps its scale of (1, 1).
    a->InstanceMaterial().SetTextureScale("_tex", {4, 1});
    a->InstanceMaterial().SetTextureScale("_tex", {5, 1});  // the same copy again
    EXPECT_EQ(a->material->GetTextureScale("_tex"), (Vector2{5, 1}));
    EXPECT_EQ(a->material->name, "dots");
    EXPECT_EQ(shared->GetTextureScale("_tex"), (Vector2{1, 1}));
    // Compares pointers: b must still hold the shared material itself, not an equal copy.
    EXPECT_EQ(b->material, shared);
}

TEST(UiImage, NativeSizeComesFromTheSprite) {
    UiScene s;
    auto picture = std::make_shared<Picture>(Picture{"apple", "", 128, 96});
    Image* image = s.Box("Apple", {640, 400}, {10, 10})->GetComponent<Image>();
    image->sprite = Sprite::FromPicture(picture);
    image->SetNativeSize();
    EXPECT_EQ(image->gameObject()->rect()->Size(), (Vector2{128, 96}));
    EXPECT_EQ(image->sprite->name, "apple");
}

TEST(UiImage, ShapeSpritesHaveTheirBoundsAndReportBadSizes) {
    UiScene s;
    struct Case {
        std::shared_ptr<const Sprite> sprite;
        Vector2 size;
    };
    // The line is 100 + 2 * 8 = 116 long with caps. The arc's radius of 50 plus half its thickness
    // of 10 gives 55, so 110 across.
    const std::vector<Case> cases = {
        {Sprite::Line("track", 100, 16, true), {116, 16}},   // caps reach half the thickness past each end
        {Sprite::Line("bar", 100, 16, false), {100, 16}},
        {Sprite::Arc("bowl", 50, 10, 90, -180), {110, 110}},  // the whole circle, so the centre is the middle
        {Sprite::Circle("dot", 8), {16, 16}},
        {Sprite::RoundedRect("card", 200, 100, 80), {200, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sprite->Size(), c.size) << c.sprite->name;
    // A corner radius of 80 is cut to half the shorter side, 100 / 2 = 50.
    EXPECT_EQ(cases[4].sprite->shape->cornerRadius, 50);
    EXPECT_TRUE(s.errors.empty());

    // Bad sizes still give a usable sprite: a negative length loses its sign, a NaN radius becomes
    // 0 and a sweep stops at a full circle. A null picture gives a null sprite. Each of the four
    // calls reports one error.
    EXPECT_EQ(Sprite::Line("bad", -100, 16, false)->shape->length, 100);
    EXPECT_EQ(Sprite::Circle("bad", NAN)->shape->radius, 0);
    EXPECT_EQ(Sprite::Arc("bad", 10, 1, 0, 400)->shape->sweep, 360);
    EXPECT_EQ(Sprite::FromPicture(nullptr), nullptr);
    EXPECT_EQ(s.errors.size(), 4u);
}
