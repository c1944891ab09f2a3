/*
 * Builds strokes on a headless letter shape and checks how their fill images get materials, how
 * the fill runs up or down over time, and what a reset undoes. Strokes are added through the scene
 * fixture and given one frame before their fill is read or changed. From then on the tests drive
 * AutoFill and Reset and count frames, as the fill moves in steps of 0.02 held back by an
 * interval.
 */
#include "tracing/path.h"

#include <gtest/gtest.h>

#include "tracing_fixture.h"

namespace tracingtest {
namespace {

class PathTest : public ::testing::Test {
protected:
    Path* Stroke(const std::string& name, std::shared_ptr<Material> material = nullptr) {
        StrokeSetup setup;
        setup.name = name;
        return scene.AddStroke(shape, setup, std::move(material));
    }
    static Image* Fill(Path* p) { return p->gameObject()->FindChild("Fill")->GetComponent<Image>(); }

    TracingScene scene;
    Shape* shape = scene.MakeShape("A-upper");
};

TEST_F(PathTest, EachFillImageGetsItsOwnMaterialWithTheTiling) {
    auto shared = std::make_shared<Material>("stroke");
    Path* first = Stroke("Path1", shared);
    Path* second = Stroke("Path2", shared);
    Path* plain = Stroke("Path3");
    scene.Frames(1);
    ASSERT_EQ(first->fillImage.Get(), Fill(first));
    const auto& a = Fill(first)->material;
    const auto& b = Fill(second)->material;
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, shared);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTextureScale("_tex"), (Vector2{3, 3}));
    EXPECT_EQ(b->GetTextureScale("_tex"), (Vector2{3, 3}));
    EXPECT_FALSE(shared->HasTextureScale("_tex")) << "the shared material is left as it was";
    EXPECT_EQ(Fill(plain)->material, nullptr);
}

// The fill moves 0.02 a step, a step at most every interval and at least one frame apart.
TEST_F(PathTest, AutoFillAndReleaseStepByTheirIntervals) {
    struct Case {
        bool release;
        float dt;
        int frames;
        float expected;
    };
    // Ten frames of 0.0005 s make 0.005 s, or 5 intervals plus the immediate step: 6. Fifty of
    // 0.001 s make 0.05 s, or 10 release intervals plus one: 11, giving 0.28.
    const Case cases[] = {
        {false, DT, 5, 0.5f + 0.02f * 6},        // the first step runs at once, then one a frame
        {false, 0.0005f, 10, 0.5f + 0.02f * 6},  // one step per 0.001 s
        {true, DT, 5, 0.5f - 0.02f * 6},
        {true, 0.001f, 50, 0.5f - 0.02f * 11},   // one step per 0.005 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.release ? "release" : "auto-fill") << " at dt " << c.dt);
        Path* p = Stroke("Path");
        scene.Frames(1);
        Fill(p)->SetFillAmount(0.5f);
        if (c.release)
            p->Reset();
        else
            p->AutoFill();
        scene.Frames(c.frames, c.dt);
        // The tolerance is one step and a little, so rounding in the timer may gain or lose one
        // step.
        EXPECT_NEAR(Fill(p)->FillAmount(), c.expected, 0.021f);
        scene.Frames(200, DT);
        EXPECT_FLOAT_EQ(Fill(p)->FillAmount(), c.release ? 0.0f : 1.0f) << "runs to the end and stays";
    }
}

TEST_F(PathTest, ResetShowsTheBadgesClearsCompletionAndBeatsARunningAutoFill) {
    Path* p = Stroke("Path1");
    scene.Frames(1);
    GameObject* badge = p->gameObject()->FindChild("Numbers")->FindChild("Number");
    p->completed = true;
    p->SetNumbersVisibility(false);
    Fill(p)->SetFillAmount(0.9f);
    p->AutoFill();
    // From 0.9 the fill needs five steps to be full, so the auto-fill is still running when Reset
    // is called.
    scene.Frames(2);
    EXPECT_FALSE(badge->ActiveSelf());
    p->Reset();
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FALSE(p->completed);
    // At most 48 steps lead down from 0.96, which fit into 60 frames.
    scene.Frames(60);
    EXPECT_FLOAT_EQ(Fill(p)->FillAmount(), 0.0f) << "the release is not held up by the auto-fill";
}

}  // namespace
}  // namespace tracingtest
