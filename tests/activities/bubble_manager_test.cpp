/*
 * Runs a bubble in a small menu scene, frame by frame, and taps it with the simulated pointer.
 * Loading "Menu" calls BuildMenu, which fills the two pointers the tests use. The results are read
 * from the object's scale, the picture's opacity, and the trace lines for sounds and scene loads.
 */
#include "activities/bubble_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/tween/tween_manager.h"

namespace {

using engine::Vector3;

// The raw pointers belong to objects of the menu scene, so the tests read them only before
// "GamePuzzle" loads.
class BubbleManagerTest : public activitiestest::ActivityScene {
protected:
    BubbleManagerTest() {
        AddServices();
        e.Scenes().RegisterScene("Menu", [this] { BuildMenu(); });
        e.Scenes().RegisterScene("GamePuzzle", [] { engine::GameObject::Create("Puzzle"); });
        e.Scenes().LoadNow("Menu");
        Frame();
    }

    void BuildMenu() {
        engine::GameObject* c = engine::GameObject::Create("Canvas");
        c->AddComponent<engine::Canvas>();
        engine::GameObject* o = engine::GameObject::Create("GamePuzzleBubble", c);
        // Stays inactive until the scene name and click listener are set, so the bubble does not
        // start half configured.
        o->SetActive(false);
        o->AddRect().sizeDelta = {160, 160};
        o->transform().SetLocalScale({1.5f, 1.5f, 1});
        picture = o->AddComponent<engine::Image>();
        auto* button = o->AddComponent<engine::Button>();
        bubble = o->AddComponent<BubbleManager>();
        bubble->sceneName = "GamePuzzle";
        button->onClick.Add<&WorldObject::OnInteract>(bubble);
        o->SetActive(true);
    }

    void Tap() {  // the bubble sits in the middle of the screen
        Down({640, 400});
        Up({640, 400});
    }
    int Loads(const std::string& scene) const {
        int n = 0;
        // The comparison adds 1 for a matching line and 0 otherwise.
        for (const auto& l : trace.Of("scene")) n += l["name"] == scene;
        return n;
    }

    engine::Image* picture = nullptr;
    BubbleManager* bubble = nullptr;
};

TEST_F(BubbleManagerTest, BreathesToTwoHundredthsMoreForeverAtItsOwnPace) {
    const float pace = bubble->BreathTime();
    EXPECT_GE(pace, 0.4f);
    EXPECT_LE(pace, 0.7f);
    float biggest = 0, smallest = 10;
    for (int cycle = 0; cycle < 3; ++cycle) {
        float high = 0, low = 10;
        // One breath is a pace up and a pace down. A whole breath passes unmeasured before each
        // sampled one, so the three samples spread over six breaths.
        Run(2 * pace);
        for (float t = 0; t < 2 * pace; t += activitiestest::DT) {
            Frame();
            high = std::max(high, bubble->transform().LocalScale().x);
            low = std::min(low, bubble->transform().LocalScale().x);
        }
        // The peak is 1.53. Frames can miss the exact turning point, hence the tolerance: at the
        // shortest pace, 24 frames cover 0.03, about 0.00125 each if even.
        EXPECT_NEAR(high, 1.5f * 1.02f, 0.002f) << "cycle " << cycle;
        EXPECT_NEAR(low, 1.5f, 0.002f) << "cycle " << cycle;
        biggest = std::max(biggest, high);
        smallest = std::min(smallest, low);
    }
    EXPECT_LE(biggest, 1.5f * 1.02f + 1e-4f);
    EXPECT_GE(smallest, 1.5f - 1e-4f);
    EXPECT_EQ(bubble->transform().LocalScale().y, bubble->transform().LocalScale().x);
}

TEST_F(BubbleManagerTest, TappedTwiceClicksOnceFadesAndChangesSceneOnce) {
    bubble->clip = Clip("puzzle", 0.6f);
    Tap();
    EXPECT_TRUE(bubble->isloading);
    // This tap arrives while isloading is set and must add neither a sound nor a second load.
    Tap();
    EXPECT_EQ(Lines("audio", "source", "clip"), (std::vector<std::string>{"sfx:click", "voice:puzzle"}));
    Run(0.25f);
    EXPECT_GT(picture->color.a, 0.05f);
    EXPECT_LT(picture->color.a, 0.95f);
    EXPECT_EQ(Loads("GamePuzzle"), 0) << "the scene changes after the fade";
    Run(0.3f);
    // About 0.55 s after the taps the bubble is fully clear but the load is still to come, which
    // separates its own fade from the changer's.
    ASSERT_EQ(Loads("GamePuzzle"), 0) << "the changer still fades to black";
    EXPECT_EQ(picture->color.a, 0);
    Run(1.5f);
    EXPECT_EQ(Loads("GamePuzzle"), 1);
    EXPECT_NE(engine::Engine::Current().Find("Puzzle"), nullptr);
    // Leaves time for a late second load to show up.
    Run(2);
    EXPECT_EQ(Loads("GamePuzzle"), 1);
    EXPECT_EQ(Lines("audio", "source", "clip").size(), 2u);
}

TEST_F(BubbleManagerTest, WithoutAClipItStillClicksFadesAndChangesScene) {
    Tap();
    EXPECT_EQ(Lines("audio", "source", "clip"), std::vector<std::string>{"sfx:click"});
    Run(0.55f);
    ASSERT_EQ(Loads("GamePuzzle"), 0);
    EXPECT_EQ(picture->color.a, 0);
    Run(1.5f);
    EXPECT_EQ(Loads("GamePuzzle"), 1);
    // A missing clip is a valid setup, so it must not log an error either.
    EXPECT_TRUE(trace.errors.empty()) << (trace.errors.empty() ? "" : trace.errors[0]);
}

}  // namespace
