// Shapes built with the left-handed switch on: the strokes and their order are those of the right-handed
// build, each numbered badge takes the mirror place of its stroke's start (one setting off sideways keeps its
// place behind the start rather than sit on its own track), and building again with the switch off gives back
// the right-handed tree exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/preference_store.h"
#include "shell/my_user_settings.h"
#include "tracing/shape_builder.h"
#include "tracing/stroke_geometry.h"
#include "tracing/stroke_track.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

using ABC::Tracing::ShapeBuilder;
using ABC::Tracing::StrokeTrack;

constexpr float EPS = 1e-5f;

// One stroke of a built shape: where it stands and where its badge sits, in box units from its start.
struct Built {
    std::string path;
    Vector3 position, rotation;
    bool hasBadge = false;
    Vector2 badge{};
};

class LeftHandedShapes : public ::testing::Test {
protected:
    ~LeftHandedShapes() override { PreferenceStore::Current().DeleteAll(); }

    static void SetLeftHanded(bool on) {
        PreferenceStore::Current().SetInt(MyUserSettings::LEFT_HANDED_KEY, on ? 1 : 0);
    }

    GameObject* Build(const std::string& name) {
        const ABC::Tracing::ShapeRecord* record = content->Find(name);
        EXPECT_NE(record, nullptr) << name;
        return record ? ShapeBuilder::Build(*record, *content, nullptr, 0.5f) : nullptr;
    }

    static std::vector<Built> Strokes(GameObject* shape) {
        std::vector<Built> out;
        for (const Path* p : shape->GetComponentsInChildren<Path>(true)) {
            Built b;
            b.path = p->gameObject()->name;
            b.position = p->transform().LocalPosition();
            b.rotation = p->transform().LocalEulerAngles();
            const GameObject* badge = p->gameObject()->FindChild("Numbers")->FindChild("Number");
            b.hasBadge = badge->GetComponent<Image>() != nullptr;
            b.badge = badge->transform().LocalPosition().xy();
            out.push_back(b);
        }
        return out;
    }

    // Every object below `o`: name, active flag, local position, rotation and scale, one line each.
    static std::string Tree(const GameObject* o, const std::string& indent = "") {
        std::ostringstream out;
        const Transform& t = o->transform();
        const Vector3 p = t.LocalPosition(), r = t.LocalEulerAngles(), s = t.LocalScale();
        out << indent << o->name << (o->ActiveSelf() ? "" : " (off)") << " p " << p.x << "," << p.y << "," << p.z
            << " r " << r.z << " s " << s.x << "," << s.y << "\n";
        for (const GameObject* child : o->Children()) out << Tree(child, indent + "  ");
        return out.str();
    }

    // Least distance from a box point to the centre line of the stroke's first stretch (a quarter of it), start
    // left out: where the finger goes first. (A closed stroke comes back to its start; what lies behind the start
    // is its end.)
    static float DistanceToFirstStretch(const ABC::Tracing::StrokeParams& s, Vector2 p) {
        constexpr int SAMPLES = 50;
        float least = 1e9f;
        for (int k = 1; k <= SAMPLES; ++k) {
            const ABC::Tracing::Point2 q = ABC::Tracing::PointOnStroke(s, 0.25f * static_cast<float>(k) / SAMPLES);
            least = std::min(least, std::hypot(q.x - p.x, q.y - p.y));
        }
        return least;
    }

    TracingScene scene;
    std::shared_ptr<const ABC::Tracing::ShapeCatalogues> content = ShapeBuilder::Content();
};

TEST_F(LeftHandedShapes, StrokesStayAndNoBadgeSitsWhereItsStrokeSetsOff) {
    for (const ABC::Tracing::Catalogue* catalogue : {&content->upper, &content->lower, &content->numbers}) {
        int moved = 0;
        for (const ABC::Tracing::ShapeRecord& record : catalogue->shapes) {
            if (record.IsCompound()) continue;
            SCOPED_TRACE(record.name);
            SetLeftHanded(false);
            const std::vector<Built> right = Strokes(Build(record.name));
            SetLeftHanded(true);
            GameObject* shape = Build(record.name);
            const std::vector<Built> left = Strokes(shape);
            ASSERT_EQ(left.size(), right.size());
            const auto tracks = shape->GetComponentsInChildren<StrokeTrack>(true);
            for (size_t k = 0; k < left.size(); ++k) {
                SCOPED_TRACE(left[k].path);
                EXPECT_EQ(left[k].path, right[k].path) << "same order";
                EXPECT_NEAR(left[k].position.x, right[k].position.x, EPS);
                EXPECT_NEAR(left[k].position.y, right[k].position.y, EPS);
                EXPECT_NEAR(left[k].rotation.z, right[k].rotation.z, EPS);
                EXPECT_EQ(left[k].hasBadge, right[k].hasBadge);
                // A dot wears its badge on itself, whichever the hand.
                if (!left[k].hasBadge || tracks[k]->stroke.fillMethod == ABC::Tracing::FillMethod::Point) continue;
                const ABC::Tracing::Point2 start = tracks[k]->stroke.start;
                const Vector2 at{start.x + left[k].badge.x, start.y + left[k].badge.y};
                EXPECT_GE(DistanceToFirstStretch(tracks[k]->stroke, at), ShapeBuilder::BADGE_RADIUS)
                    << "the badge at " << at.x << "," << at.y << " hides its own track";
                if (std::abs(left[k].badge.x - right[k].badge.x) > EPS) ++moved;
            }
        }
        EXPECT_GT(moved, 0) << catalogue->objectName << ": some badges change sides";
    }
}

TEST_F(LeftHandedShapes, ABadgeTakesTheMirrorPlaceOfItsStartUnlessItsStrokeSetsOffSideways) {
    enum class Expect { Mirrored, Kept };
    struct Case {
        const char* shape;
        size_t stroke;  // 0-based
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"C-upper", 0, Expect::Mirrored},  // sets off up and to the left: the badge goes from lower right to lower left
        {"L-upper", 1, Expect::Kept},      // sets off to the right along the foot
        {"A-upper", 2, Expect::Kept},      // the bar, to the right
        {"L-upper", 0, Expect::Mirrored},  // straight down: the mirror place is the same place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " stroke " + std::to_string(c.stroke + 1));
        SetLeftHanded(false);
        const Vector2 right = Strokes(Build(c.shape)).at(c.stroke).badge;
        SetLeftHanded(true);
        const Vector2 left = Strokes(Build(c.shape)).at(c.stroke).badge;
        EXPECT_GT(right.Length(), ShapeBuilder::BADGE_RADIUS);
        EXPECT_NEAR(left.y, right.y, EPS);
        EXPECT_NEAR(left.x, c.expect == Expect::Mirrored ? -right.x : right.x, EPS);
    }
}

TEST_F(LeftHandedShapes, BadgesThatShareAStartStayApartOnTheMirrorSide) {
    SetLeftHanded(false);
    const std::vector<Built> right = Strokes(Build("A-upper"));
    SetLeftHanded(true);
    const std::vector<Built> left = Strokes(Build("A-upper"));
    // Both legs set off from the apex: two badges pushed apart, the pair mirrored as a whole.
    const Vector2 r1 = right[0].badge, r2 = right[1].badge, l1 = left[0].badge, l2 = left[1].badge;
    EXPECT_GE((l1 - l2).Length(), 2 * ShapeBuilder::BADGE_RADIUS);
    EXPECT_NEAR(l1.x, -r1.x, EPS);
    EXPECT_NEAR(l2.x, -r2.x, EPS);
    EXPECT_NEAR(l1.y, r1.y, EPS);
    EXPECT_NEAR(l2.y, r2.y, EPS);
}

TEST_F(LeftHandedShapes, SwitchedOffAgainTheTreeIsTheRightHandedOneExactly) {
    for (const char* name : {"A-upper", "C-upper", "g-lower", "12-number", "cat-word"}) {
        SCOPED_TRACE(name);
        SetLeftHanded(false);
        const std::string before = Tree(Build(name));
        SetLeftHanded(true);
        const std::string left = Tree(Build(name));
        SetLeftHanded(false);
        const std::string after = Tree(Build(name));
        EXPECT_EQ(after, before);
        EXPECT_NE(left, before) << "the left-handed build differs somewhere";
    }
}

}  // namespace
}  // namespace tracingtest
