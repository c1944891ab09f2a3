/*
 * Turns shape records into scene objects and checks what tracing relies on: the child tree, tags,
 * fill settings, placement in the view and the colliders that hold a stroke. Tests either look a
 * record up in the loaded content or make one by hand, pass it to the builder, and then read
 * components or world positions. The last test goes further and plays pointer input through a
 * controller: there the shape is built first, then the controller, and a press at the start of the
 * stroke comes before the moves.
 */
#include "tracing/shape_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/text.h"
#include "tracing/common_util.h"
#include "tracing/compound_shape.h"
#include "tracing/shapes_manager.h"
#include "tracing/stroke_track.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

using ABC::Tracing::CompoundShape;
using ABC::Tracing::ShapeBuilder;
using ABC::Tracing::ShapesManager;

// gtest makes a new fixture for each test. The scene is declared first, so it exists before the
// content is loaded and is destroyed after that reference is released.
class ShapeBuilderTest : public ::testing::Test {
protected:
    // An unknown name records a failure and gives null instead of dereferencing the missing
    // record. The failure is not fatal, so the calling test runs on.
    GameObject* Build(const std::string& name) {
        const ABC::Tracing::ShapeRecord* record = content->Find(name);
        EXPECT_NE(record, nullptr) << name;
        return record ? ShapeBuilder::Build(*record, *content, nullptr, 0.5f) : nullptr;
    }
    static GameObject* Badge(const Path* p) { return p->gameObject()->FindChild("Numbers")->FindChild("Number"); }

    TracingScene scene;
    std::shared_ptr<const ABC::Tracing::ShapeCatalogues> content = ShapeBuilder::Content();
};

TEST_F(ShapeBuilderTest, BuildsTheFourCataloguesWithABlueprintPerCell) {
    const auto objects = ShapeBuilder::BuildCatalogues(content);
    // Kept in the order the builder returns the objects, because the loop pairs the two lists by
    // index.
    const std::pair<const char*, size_t> expected[] = {
        {"UShapesManager", 26}, {"LShapesManager", 26}, {"NShapesManager", 20}, {"WShapesManager", 26}};
    ASSERT_EQ(objects.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(objects[i]->name, expected[i].first);
        const auto* manager = objects[i]->GetComponent<ShapesManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->shapes.size(), expected[i].second);
        EXPECT_EQ(manager->lastSelectedGroup, 0);
        for (const auto& cell : manager->shapes) EXPECT_TRUE(cell.gameBlueprint);
    }
    EXPECT_EQ(objects[0]->GetComponent<ShapesManager>()->shapes[0].gameBlueprint.Name(), "A-upper");
    EXPECT_EQ(objects[3]->GetComponent<ShapesManager>()->shapes[2].gameBlueprint.Name(), "cat-word");
    EXPECT_EQ(objects[0]->ChildCount(), 0) << "nothing is built before a cell is copied";
}

TEST_F(ShapeBuilderTest, AShapeHasTheTreeItsComponentsLookFor) {
    GameObject* a = Build("A-upper");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "A-upper");
    auto* shape = a->GetComponent<Shape>();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->paths.size(), 3u);
    EXPECT_EQ(shape->clip->name, "A");
    auto* animator = a->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The trigger carries the full shape name, while each stroke's bool is the title plus the
    // stroke number from 1: three strokes need A1, A2 and A3.
    EXPECT_EQ(animator->Controller()->FindParameter("A-upper")->type, AnimatorParameterType::Trigger);
    for (const char* b : {"A1", "A2", "A3"}) EXPECT_EQ(animator->Controller()->FindParameter(b)->type, AnimatorParameterType::Bool);
    GameObject* hand = a->FindChild("TracingHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_NE(hand->GetComponent<SpriteRenderer>()->sprite, nullptr);

    for (size_t i = 0; i < 3; ++i) {
        const Path* p = shape->paths[i].Get();
        SCOPED_TRACE(p->gameObject()->name);
        EXPECT_EQ(p->gameObject()->name, "Path" + std::to_string(i + 1));
        GameObject* fill = ABC::Tracing::CommonUtil::FindChildByTag(p->gameObject(), "Fill");
        ASSERT_EQ(fill, p->gameObject()->GetChild(0));
        auto* image = fill->GetComponent<Image>();
        EXPECT_EQ(image->type, ImageType::Filled);
        EXPECT_EQ(image->fillMethod, engine::FillMethod::Vertical);
        EXPECT_FLOAT_EQ(image->FillAmount(), 0);
        ASSERT_NE(image->material, nullptr);
        EXPECT_TRUE(image->material->HasTextureScale("_tex"));
        ASSERT_NE(p->gameObject()->GetComponent<Image>(), nullptr) << "the grey track";
        GameObject* start = p->gameObject()->FindChild("Start");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->tag, "Start");
        // The start marker takes no press as built; the continuation test below shows
        // SetNumbersStatus(true) leaving such a collider enabled.
        EXPECT_FALSE(start->GetComponent<CircleCollider2D>()->enabled());
        EXPECT_FALSE(ABC::Tracing::CommonUtil::FindChildrenByTag(p->gameObject(), "Collider").empty());
        GameObject* badge = Badge(p);
        EXPECT_EQ(badge->tag, "Number");
        EXPECT_TRUE(badge->GetComponent<Animator>()->HasParameter("Select"));
        EXPECT_EQ(badge->FindChild("Label")->GetComponent<Text>()->text, std::to_string(i + 1));
    }
}

TEST_F(ShapeBuilderTest, LinearStrokesFillFromTheirDrawingStartAcrossTheirWholeLength) {
    GameObject* e = Build("E-upper");
    for (const auto& ref : e->GetComponent<Shape>()->paths) {
        const Path* p = ref.Get();
        SCOPED_TRACE(p->gameObject()->name);
        const auto* track = p->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>();
        // The ends are worked out from the rect as it stands on screen, not from the record, and
        // must meet the track's own ends, or fill and line would disagree.
        const Rect onScreen = ABC::Tracing::CommonUtil::RectToScreenSpace(*p->gameObject()->rect());
        const Vector3 c = p->transform().Position();
        const auto ends = ABC::Tracing::LinearEnds({c.x, c.y}, p->transform().EulerAngles().z, p->offset,
                                                   onScreen.height, p->type, p->flip);
        // Position 0 is the drawing start and 1 the end. Tying p1 to the start makes a wrong type
        // or flip fail even when both end points are right.
        const Vector3 from = track->WorldPoint(0), to = track->WorldPoint(1);
        EXPECT_NEAR(ends.p1.x, from.x, 1e-3f);
        EXPECT_NEAR(ends.p1.y, from.y, 1e-3f);
        EXPECT_NEAR(ends.p2.x, to.x, 1e-3f);
        EXPECT_NEAR(ends.p2.y, to.y, 1e-3f);
    }
}

TEST_F(ShapeBuilderTest, ALetterStandsSixtyPercentOfTheViewHighAroundTheCentre) {
    GameObject* a = Build("A-upper");
    const auto* apex = a->GetComponent<Shape>()->paths[0]->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>();
    const float top = apex->WorldPoint(0).y;
    const float bottom = apex->WorldPoint(1).y;
    // The view is 10 units high, so the letter takes 6, from 3 down to -3. The sum checked next is
    // 0 only when the letter is centred on y = 0.
    EXPECT_NEAR(top - bottom, 0.6f * 10, 1e-3f);
    EXPECT_NEAR(top + bottom, 0, 1e-3f);
}

TEST_F(ShapeBuilderTest, ACompoundLaysItsMembersOutLeftToRightWithinTheView) {
    GameObject* cat = Build("cat-word");
    auto* compound = cat->GetComponent<CompoundShape>();
    ASSERT_NE(compound, nullptr);
    ASSERT_EQ(compound->shapes.size(), 3u);
    const char* names[] = {"c-lower", "a-lower", "t-lower"};
    float lastX = -1e9f;
    for (size_t i = 0; i < 3; ++i) {
        const GameObject* member = compound->shapes[i]->gameObject();
        EXPECT_EQ(member->name, names[i]);
        EXPECT_EQ(member->Parent(), cat);
        EXPECT_GT(member->transform().Position().x, lastX);
        lastX = member->transform().Position().x;
    }
    GameObject* unicorn = Build("unicorn-word");
    // A height of 10 at 1280 to 800 gives a width of 16, so 8 on each side. The loop holds the
    // midpoint of every stroke to that bound, not its ends.
    const float halfView = 10 * 1280.0f / 800 / 2;
    for (const auto& member : unicorn->GetComponent<CompoundShape>()->shapes)
        for (const auto& p : member->paths) {
            const float x = p->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>()->WorldPoint(0.5f).x;
            EXPECT_LT(std::fabs(x), halfView) << member->gameObject()->name;
        }
}

TEST_F(ShapeBuilderTest, AContinuationHasAnUnseenBadgeThatStillSwitchesItsStart) {
    GameObject* e = Build("e-lower");
    // The second stroke of e carries on from the first, so it shows no number. Its badge object is
    // still built, without image or label.
    Path* cont = e->GetComponent<Shape>()->paths[1].Get();
    GameObject* badge = Badge(cont);
    EXPECT_EQ(badge->GetComponent<Image>(), nullptr);
    EXPECT_EQ(badge->FindChild("Label"), nullptr);
    cont->SetNumbersStatus(true);
    EXPECT_TRUE(cont->gameObject()->FindChild("Start")->GetComponent<Collider2D>()->enabled());
}

TEST_F(ShapeBuilderTest, AMissingMemberIsReportedAndLeftOut) {
    // ParseCatalogue leaves out a record with an unknown member, so this one is made by hand to
    // reach the builder. The compound must still be built, with a list of one.
    ABC::Tracing::ShapeRecord broken;
    broken.name = "ox-word";
    broken.members = {"o-lower", "nothing-lower"};
    GameObject* built = ShapeBuilder::Build(broken, *content, nullptr, 0.5f);
    EXPECT_EQ(built->GetComponent<CompoundShape>()->shapes.size(), 1u);
    const auto errors = scene.Lines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("nothing-lower"), std::string::npos);
}

// Through the engine's colliders and the game's hold test: a finger 99 % of the half-width off a curve's centre
// line, midway between two collider joints, keeps the stroke; a finger clearly off the track drops it.
TEST_F(ShapeBuilderTest, ACurvedTrackHoldsItsStrokeAcrossItsWholeDrawnWidth) {
    // An open curve: it runs counter-clockwise from 30 to 330 degrees and leaves a gap of 60 on
    // the right.
    ABC::Tracing::StrokeRecord arc;
    arc.kind = ABC::Tracing::StrokeKind::Radial;
    arc.center = {0.4f, 0.45f};
    arc.radius = 0.3f;
    arc.start = 30;
    arc.sweep = 300;
    ABC::Tracing::ShapeRecord record;
    record.name = "c-test";
    record.width = 0.8f;
    record.strokes = {arc};
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "outer edge" : "inner edge");
        GameObject* built = ShapeBuilder::Build(record, *content, nullptr, 0.5f);
        auto* shape = built->GetComponent<Shape>();
        GameManager* gm = scene.MakeController(shape);
        scene.Frames(1);
        Path* p = shape->paths[0].Get();
        const auto* track = p->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>();
        const float half = track->stroke.thickness / 2;
        // Maps an angle and a distance from the centre line to the world; a positive distance lies
        // outside the curve, a negative one inside.
        auto world = [&](float degrees, float off) {
            const float a = degrees * engine::DEG2RAD;
            const Vector3 box{arc.center.x + (arc.radius + off) * std::cos(a),
                              arc.center.y + (arc.radius + off) * std::sin(a), 0};
            const Vector3 w = built->transform().TransformPoint(box);
            return Vector2{w.x, w.y};
        };
        scene.Down(world(arc.start, 0));
        ASSERT_EQ(gm->path.Get(), p);
        // The angles of the collider joints along the arc, and the points midway between them.
        std::vector<float> joints;
        for (const auto& c : track->stroke.colliders)
            joints.push_back(std::atan2(c.a.y - arc.center.y, c.a.x - arc.center.x) * engine::RAD2DEG);
        ASSERT_GT(joints.size(), 4u);
        float last = arc.start;
        for (size_t i = 1; i < joints.size(); ++i) {
            // atan2 wraps at 180, so both joints first become offsets from the start. Joints at
            // 170 and -170 give 140 and 160, whose mean of 150 leads to 180 degrees; averaging the
            // raw angles would give 0, in the gap of the arc.
            float mid = arc.start + (std::fmod(joints[i] - arc.start + 720.0f, 360.0f) +
                                     std::fmod(joints[i - 1] - arc.start + 720.0f, 360.0f)) / 2;
            if (mid - arc.start > 0.8f * arc.sweep) break;  // short of completing the stroke
            // Midway is the hardest spot for the outer edge: a straight piece between two joints
            // cuts inside the curve and is farthest from the finger there.
            scene.Move(world(mid, side * 0.99f * half));
            ASSERT_EQ(gm->path.Get(), p) << "dropped at " << mid << " degrees";
            last = mid;
        }
        ASSERT_GT(last - arc.start, 0.5f * arc.sweep);
        // The angle stays the same and only the distance grows, so a drop here comes from leaving
        // the track sideways, not from a jump along it.
        scene.Move(world(last, side * 1.15f * half));
        EXPECT_EQ(gm->path.Get(), nullptr) << "held off the track";
        scene.Up();
        engine::DestroyImmediate(built);
        engine::DestroyImmediate(gm->gameObject());
    }
}

}  // namespace
}  // namespace tracingtest
