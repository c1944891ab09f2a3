// The scene "Game" for a left-handed child: the demonstration hand, the first-visit hint hand and the cursor
// hand are left hands (mirrored pictures) with their fingertips still on the point they show; the picture
// panels and the finished letter change sides; and turning the switch off again gives back every object of
// the right-handed scene where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "scenes/game_fixture.h"
#include "scenes/hint_templates.h"
#include "shell/my_user_settings.h"
#include "tracing/stroke_track.h"
#include "tracing/tracing_hand_guide.h"

namespace gametest {
namespace {

using ABC::Tracing::GameManager;

constexpr float NEAR_WORLD = 1e-3f;

// Distance from a point to the segment a-b.
float ToSegment(engine::Vector2 p, ABC::Tracing::Point2 a, ABC::Tracing::Point2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

class LeftHandedGame : public GameSession {
protected:
    // Sets the switch as the settings popup would (before the settings exist: as stored), then opens A.
    GameManager* OpenA(bool leftHanded) {
        if (MyUserSettings* settings = MyUserSettings::Instance())
            settings->SetLeftHandedVal(leftHanded);
        else
            engine::PreferenceStore::Current().SetInt(MyUserSettings::LEFT_HANDED_KEY, leftHanded ? 1 : 0);
        GameManager* gm = Open("UShapesManager:1");
        EXPECT_EQ(MyUserSettings::IsLeftHanded(), leftHanded);
        return gm;
    }

    static float CameraX() { return engine::Camera::Main()->transform().Position().x; }

    // A UI object's centre in screen pixels (a panel shrunk to nothing still has its centre).
    static engine::Vector2 ScreenCentre(const engine::GameObject& o) {
        engine::Vector3 c[4];
        o.rect()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    // The live scene, one line an object in hierarchy order: its path, active flag, world position and scale.
    std::vector<std::string> Layout() const {
        std::vector<std::string> out;
        for (const engine::GameObject* root : e.Roots()) Collect(*root, "", out);
        return out;
    }
    static void Collect(const engine::GameObject& o, const std::string& parent, std::vector<std::string>& out) {
        const std::string path = parent + "/" + o.name;
        const engine::Vector3 p = o.transform().Position(), s = o.transform().LossyScale();
        std::ostringstream line;
        line << path << (o.ActiveSelf() ? "" : " (off)") << " at " << p.x << "," << p.y << "," << p.z << " scale "
             << s.x << "," << s.y;
        if (const engine::UiRect* r = o.rect())
            line << " anchors " << r->anchorMin.x << "," << r->anchorMax.x << " pos " << r->anchoredPosition.x << ","
                 << r->anchoredPosition.y;
        out.push_back(line.str());
        for (const engine::GameObject* child : o.Children()) Collect(*child, path, out);
    }
};

TEST_F(LeftHandedGame, TheDemonstrationHandIsALeftHandWithItsFingertipOnTheStroke) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left-handed" : "right-handed");
        GameManager* gm = OpenA(left);
        ASSERT_NE(gm, nullptr);
        engine::GameObject* shape = gm->shape->gameObject();
        engine::GameObject* hand = shape->FindChild("TracingHand");
        ASSERT_NE(hand, nullptr);
        const auto* stroke = shape->FindChild("Path1")->GetComponent<ABC::Tracing::StrokeTrack>();
        const auto* guide = hand->GetComponent<ABC::Tracing::TracingHandGuide>();
        Run(0.3);
        ASSERT_TRUE(hand->ActiveInHierarchy()) << "shown 0.2 s after the start";
        // Several moments of the demonstration: the tip rides the first stroke all the way.
        for (int k = 0; k < 6; ++k) {
            Run(0.25);
            const engine::Vector3 tip =
                hand->transform().TransformPoint({guide->fingertip.x, guide->fingertip.y, 0});
            const engine::Vector3 inBox = shape->transform().InverseTransformPoint(tip);
            EXPECT_LT(ToSegment(inBox.xy(), stroke->stroke.start, stroke->stroke.end), NEAR_WORLD);
            EXPECT_EQ(hand->transform().LossyScale().x < 0, left) << "mirrored exactly for a left hand";
            // The picture's middle lies to the side of the tip where the hand's palm is.
            EXPECT_EQ(hand->transform().Position().x < tip.x, left);
        }
    }
}

TEST_F(LeftHandedGame, TheCursorHandIsMirroredAboutThePointer) {
    engine::Vector3 offset[2];
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left-handed" : "right-handed");
        GameManager* gm = OpenA(left);
        ASSERT_NE(gm, nullptr);
        const engine::Vector2 screen{500, 300};
        e.input().ReportPointerDown(screen);
        e.Step(DT);
        e.input().ReportPointerMove(screen);
        e.Step(DT);
        engine::GameObject* hand = gm->hand.Get();
        ASSERT_NE(hand, nullptr);
        const engine::Vector3 pointer = engine::Camera::Main()->ScreenToWorldPoint({screen.x, screen.y, 0});
        EXPECT_NEAR(hand->transform().Position().x, pointer.x, NEAR_WORLD);
        EXPECT_NEAR(hand->transform().Position().y, pointer.y, NEAR_WORLD);
        engine::GameObject* picture = hand->FindChild("Cursor");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->transform().LossyScale().x < 0, left);
        offset[left] = picture->transform().Position() - hand->transform().Position();
        e.input().ReportPointerUp(screen);
        e.Step(DT);
    }
    EXPECT_GT(std::abs(offset[0].x), 0.01f) << "the tip is off the picture's middle";
    EXPECT_NEAR(offset[1].x, -offset[0].x, NEAR_WORLD) << "the fingertip stays on the pointer";
    EXPECT_NEAR(offset[1].y, offset[0].y, NEAR_WORLD);
}

TEST_F(LeftHandedGame, TheFirstVisitHintTapsWithALeftHand) {
    GameManager* gm = OpenA(true);
    ASSERT_NE(gm, nullptr);
    Run(0.8);
    engine::GameObject* hint = e.Find(scenes::HintNames::HAND);
    ASSERT_NE(hint, nullptr) << "the first visit shows the hint";
    const engine::GameObject* start = gm->shape->gameObject()->FindDeep("Start");
    EXPECT_NEAR(hint->transform().Position().x, start->transform().Position().x, NEAR_WORLD) << "tip on the start";
    EXPECT_NEAR(hint->transform().Position().y, start->transform().Position().y, NEAR_WORLD);
    EXPECT_LT(hint->transform().LossyScale().x, 0);
    const engine::GameObject* finger = hint->FindDeep(scenes::HintNames::FINGER);
    ASSERT_NE(finger, nullptr);
    EXPECT_LT(finger->transform().Position().x, hint->transform().Position().x) << "the palm to the left of the tip";
}

TEST_F(LeftHandedGame, ThePicturePanelsAndTheFinishedLetterChangeSides) {
    float panel[2][2], placeHolder[2];
    for (bool left : {false, true}) {
        GameManager* gm = OpenA(left);
        ASSERT_NE(gm, nullptr);
        panel[left][0] = ScreenCentre(*gm->alphabetPanel).x;
        panel[left][1] = ScreenCentre(*gm->numberPanel).x;
        placeHolder[left] = gm->placeHolder->transform().Position().x - CameraX();
    }
    const float width = 1280;
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(panel[0][k], width / 2) << "right-handed: the pictures on the right";
        EXPECT_NEAR(panel[1][k], width - panel[0][k], 0.01f) << "left-handed: mirrored";
    }
    EXPECT_LT(placeHolder[0], 0);
    EXPECT_NEAR(placeHolder[1], -placeHolder[0], NEAR_WORLD);

    // The finale as the child sees it: the letter goes right, its picture grows in on the left.
    GameManager* gm = OpenA(true);
    TraceShape();
    Run(3.5);
    EXPECT_GT(gm->shapeParent->transform().Position().x, CameraX());
    EXPECT_NEAR(gm->alphabetPanel->transform().LocalScale().x, 1.0f, 1e-4);
    EXPECT_LT(ScreenCentre(*gm->alphabetPanel).x, width / 2);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LeftHandedGame, SwitchedOffAgainEveryObjectIsBackWhereItWas) {
    // A first visit takes the once-a-run hint away, so the three visits below are alike.
    ASSERT_NE(OpenA(false), nullptr);
    Run(0.6);
    auto visit = [this](bool left) {
        EXPECT_NE(OpenA(left), nullptr);
        Run(0.6);
        return Layout();
    };
    const std::vector<std::string> before = visit(false);
    const std::vector<std::string> leftHanded = visit(true);
    const std::vector<std::string> after = visit(false);
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < before.size(); ++k) ASSERT_EQ(after[k], before[k]) << "line " << k;
    EXPECT_NE(leftHanded, before);
}

}  // namespace
}  // namespace gametest
