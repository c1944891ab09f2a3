/*
 * Checks partial fills of the unit square from two sides: FillCovers, which answers for a single
 * point, and FillFan, which returns the outline to draw as a triangle fan. A hand-worked table
 * first fixes what FillCovers must say, then the fan is compared with it over a grid of points, so
 * the table indirectly vouches for the fan too. Fan areas at amounts 0, one half and 1 close the
 * gaps a grid could miss. In these coordinates y grows from bottom to top.
 */
#include "platform/engine/fill_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Origins by name, per method.
constexpr int LEFT = 0, RIGHT = 1;           // horizontal
// The same number means a different side for each method, so an origin is meaningful only together
// with its method.
constexpr int BOTTOM = 0, TOP = 1;           // vertical
// The numbers run counter-clockwise around the square, starting at the bottom.
constexpr int R_BOTTOM = 0, R_RIGHT = 1, R_TOP = 2, R_LEFT = 3;  // radial 360
constexpr int H_BOTTOM = 0;                  // radial 180
constexpr int Q_BOTTOM_LEFT = 0;             // radial 90
constexpr bool CW = true, CCW = false;

// One row of the table: a fill, a point in the unit square and whether the fill must cover it. The
// straight methods' rows all pass CW.
struct Coverage {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 uv;
    bool covered;
};

// Each cross product tells on which side of an edge the point lies; the point is outside only when
// the signs are mixed. This works for either winding and counts points on an edge as inside. For
// the triangle (0,0), (1,0), (0,1), the point (1,1) gives 1 for the first edge and -1 for the
// second, so it is outside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto side = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool InFan(const std::vector<Vector2>& fan, Vector2 p) {
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap around on an empty
    // fan. Fewer than three points make no triangle, so nothing is covered.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        if (InTriangle(p, fan[0], fan[i], fan[i + 1])) return true;
    return false;
}

// Adds half the absolute cross product of each triangle, so winding does not matter, but
// overlapping triangles would count twice. The unit square fanned from a corner gives 0.5 + 0.5 =
// 1.
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        area += std::fabs(u.x * v.y - u.y * v.x) / 2;
    }
    return area;
}

}  // namespace

TEST(FillGeometry, CoverageByMethodOriginDirectionAndAmount) {
    // Rows mostly pair a covered point with an uncovered one for the same fill. A clockwise
    // quarter from the bottom covers the lower left, so (0.3, 0.2) is in and (0.7, 0.2) is out,
    // while (0.3, 0.8) needs an amount of 0.5. For the top origin, the empty fill is probed right
    // on its starting line and the full one just left of it, where a clockwise turn ends.
    const std::vector<Coverage> cases = {
        // Radial 360 from the bottom: clockwise turns through the left first, counter-clockwise the right.
        {FillMethod::Radial360, R_BOTTOM, CW, 0.25f, {0.3f, 0.2f}, true},
        {FillMethod::Radial360, R_BOTTOM, CW, 0.25f, {0.7f, 0.2f}, false},
        {FillMethod::Radial360, R_BOTTOM, CW, 0.25f, {0.3f, 0.8f}, false},
        {FillMethod::Radial360, R_BOTTOM, CW, 0.5f, {0.3f, 0.8f}, true},
        {FillMethod::Radial360, R_BOTTOM, CW, 0.5f, {0.7f, 0.8f}, false},
        {FillMethod::Radial360, R_BOTTOM, CCW, 0.25f, {0.7f, 0.2f}, true},
        {FillMethod::Radial360, R_BOTTOM, CCW, 0.25f, {0.3f, 0.2f}, false},
        {FillMethod::Radial360, R_RIGHT, CW, 0.25f, {0.8f, 0.3f}, true},
        {FillMethod::Radial360, R_RIGHT, CW, 0.25f, {0.8f, 0.7f}, false},
        {FillMethod::Radial360, R_RIGHT, CCW, 0.25f, {0.8f, 0.7f}, true},
        {FillMethod::Radial360, R_RIGHT, CCW, 0.5f, {0.2f, 0.7f}, true},
        {FillMethod::Radial360, R_RIGHT, CCW, 0.5f, {0.2f, 0.3f}, false},
        {FillMethod::Radial360, R_TOP, CW, 0.25f, {0.7f, 0.8f}, true},
        {FillMethod::Radial360, R_TOP, CW, 0.25f, {0.3f, 0.8f}, false},
        {FillMethod::Radial360, R_TOP, CCW, 0.25f, {0.3f, 0.8f}, true},
        {FillMethod::Radial360, R_LEFT, CW, 0.25f, {0.2f, 0.7f}, true},
        {FillMethod::Radial360, R_LEFT, CW, 0.25f, {0.2f, 0.3f}, false},
        {FillMethod::Radial360, R_LEFT, CCW, 0.25f, {0.2f, 0.3f}, true},
        {FillMethod::Radial360, R_LEFT, CCW, 0.5f, {0.8f, 0.3f}, true},
        {FillMethod::Radial360, R_TOP, CW, 0, {0.5f, 0.9f}, false},
        {FillMethod::Radial360, R_TOP, CW, 1, {0.45f, 0.9f}, true},
        // Horizontal and vertical cut from the origin side.
        {FillMethod::Horizontal, LEFT, CW, 0.25f, {0.2f, 0.5f}, true},
        {FillMethod::Horizontal, LEFT, CW, 0.25f, {0.3f, 0.5f}, false},
        {FillMethod::Horizontal, LEFT, CW, 0.5f, {0.45f, 0.9f}, true},
        {FillMethod::Horizontal, LEFT, CW, 0.5f, {0.55f, 0.1f}, false},
        {FillMethod::Horizontal, RIGHT, CW, 0.25f, {0.8f, 0.5f}, true},
        {FillMethod::Horizontal, RIGHT, CW, 0.25f, {0.7f, 0.5f}, false},
        {FillMethod::Horizontal, RIGHT, CW, 0, {0.99f, 0.5f}, false},
        {FillMethod::Horizontal, RIGHT, CW, 1, {0.01f, 0.5f}, true},
        {FillMethod::Vertical, BOTTOM, CW, 0.25f, {0.5f, 0.2f}, true},
        {FillMethod::Vertical, BOTTOM, CW, 0.25f, {0.5f, 0.3f}, false},
        {FillMethod::Vertical, TOP, CW, 0.25f, {0.5f, 0.8f}, true},
        {FillMethod::Vertical, TOP, CW, 0.25f, {0.5f, 0.7f}, false},
        {FillMethod::Vertical, TOP, CW, 0.5f, {0.1f, 0.55f}, true},
        {FillMethod::Vertical, TOP, CW, 0.5f, {0.9f, 0.45f}, false},
        {FillMethod::Vertical, BOTTOM, CW, 1, {0.5f, 0.99f}, true},
        // Half and quarter turns.
        {FillMethod::Radial180, H_BOTTOM, CW, 0.5f, {0.2f, 0.5f}, true},
        {FillMethod::Radial180, H_BOTTOM, CW, 0.5f, {0.8f, 0.5f}, false},
        {FillMethod::Radial180, H_BOTTOM, CCW, 0.5f, {0.8f, 0.5f}, true},
        {FillMethod::Radial90, Q_BOTTOM_LEFT, CW, 0.5f, {0.2f, 0.8f}, true},
        {FillMethod::Radial90, Q_BOTTOM_LEFT, CW, 0.5f, {0.8f, 0.2f}, false},
        {FillMethod::Radial90, Q_BOTTOM_LEFT, CCW, 0.5f, {0.8f, 0.2f}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Coverage& c = cases[i];
        // Failures name the row by its index, counted from 0.
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(FillCovers(c.method, c.origin, c.clockwise, c.amount, c.uv), c.covered);
    }
}

TEST(FillGeometry, AmountIsClampedAndBadOriginIsTheFirst) {
    // An amount of 7 acts as 1, so even the far edge is covered; -1 and NaN act as 0, so even a
    // point beside the origin is not. NaN fails every ordered comparison, so a clamp has to be
    // written with it in mind.
    EXPECT_TRUE(FillCovers(FillMethod::Horizontal, LEFT, CW, 7, {0.99f, 0.5f}));
    EXPECT_FALSE(FillCovers(FillMethod::Horizontal, LEFT, CW, -1, {0.01f, 0.5f}));
    EXPECT_FALSE(FillCovers(FillMethod::Horizontal, LEFT, CW, NAN, {0.01f, 0.5f}));
    // Origin 5 does not exist and falls back to 0, the left side: 0.2 lies within the first
    // quarter, while 0.8 would be covered only from the right.
    EXPECT_EQ(FillCovers(FillMethod::Horizontal, 5, CW, 0.25f, {0.2f, 0.5f}), true);
    EXPECT_EQ(FillCovers(FillMethod::Horizontal, 5, CW, 0.25f, {0.8f, 0.5f}), false);
}

// The renderer draws the fan; it must cover exactly the points FillCovers says.
TEST(FillGeometry, FanCoversTheSamePointsAsTheRule) {
    // The list is kept by hand, so a new method is tested only once it is added here and in the
    // test below.
    const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                                  FillMethod::Radial180, FillMethod::Radial360};
    // Counting gives one failure for the whole sweep instead of one for each point.
    int mismatches = 0;
    for (FillMethod m : methods)
        for (int origin = 0; origin < FillOriginCount(m); ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.3f, 0.65f, 0.9f}) {
                    std::vector<Vector2> fan = FillFan(m, origin, cw, amount);
                    for (int i = 0; i < 20; ++i)
                        for (int j = 0; j < 20; ++j) {
                            // Points are the cell centres 0.025, 0.075 and so on up to 0.975. They
                            // stay off the square's border, and straight cuts such as 0.3 or 0.65
                            // fall between two centres, so rounding cannot decide the answer.
                            Vector2 uv{(i + 0.5f) / 20, (j + 0.5f) / 20};
                            if (InFan(fan, uv) != FillCovers(m, origin, cw, amount, uv)) ++mismatches;
                        }
                }
    EXPECT_EQ(mismatches, 0);
}

// At half, every method cuts the rectangle through its centre (by symmetry), so the area is exactly half.
TEST(FillGeometry, FanIsEmptyAtZeroHalfTheRectAtHalfAndAllOfItAtOne) {
    const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                                  FillMethod::Radial180, FillMethod::Radial360};
    for (FillMethod m : methods)
        for (int origin = 0; origin < FillOriginCount(m); ++origin)
            for (bool cw : {true, false}) {
                SCOPED_TRACE("method " + std::to_string(static_cast<int>(m)) + " origin " + std::to_string(origin));
                // A zero amount must give no points at all, not a fan squashed to a line.
                EXPECT_TRUE(FillFan(m, origin, cw, 0).empty());
                // The tolerance allows for float rounding in the cut points and in the sum.
                EXPECT_NEAR(FanArea(FillFan(m, origin, cw, 0.5f)), 0.5f, 1e-4f);
                EXPECT_NEAR(FanArea(FillFan(m, origin, cw, 1)), 1.0f, 1e-4f);
            }
}
