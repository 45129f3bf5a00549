/*
 * Tests the axis-aligned box on one crate whose faces lie on whole numbers, so the expected values
 * can be worked out by hand. Containment, overlap and ray hits count the surface as part of the
 * box. Growing works on copies, so the crate itself stays as the fixture built it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Bounds.h"
#include "tests/platform/math/MathAssertions.h"

namespace {

// A 2 x 4 x 6 crate centred at (1, 2, 3): spans x 0..2, y 0..4, z 0..6.
class BoundsTest : public ::testing::Test {
protected:
    // The second argument is the full size; the box keeps half of it as extents, here (1, 2, 3),
    // which happens to equal the centre.
    Bounds crate{Vector3(1, 2, 3), Vector3(2, 4, 6)};
};

TEST_F(BoundsTest, SizeMinMax) {
    EXPECT_TRUE(VectorNear(crate.extents, Vector3(1, 2, 3)));
    EXPECT_TRUE(VectorNear(crate.min(), Vector3::zero));
    EXPECT_TRUE(VectorNear(crate.max(), Vector3(2, 4, 6)));
    EXPECT_TRUE(VectorNear(crate.size(), Vector3(2, 4, 6)));
}

TEST_F(BoundsTest, ContainsIncludesFaces) {
    EXPECT_TRUE(crate.Contains(Vector3(1, 2, 3)));
    EXPECT_TRUE(crate.Contains(Vector3::zero));
    EXPECT_TRUE(crate.Contains(Vector3(2, 4, 6)));
    // Only x is out, by 0.001: a single axis decides, and there is no tolerance at the faces.
    EXPECT_FALSE(crate.Contains(Vector3(2.001f, 2, 3)));
    EXPECT_FALSE(crate.Contains(Vector3(1, 2, -0.001f)));
}

TEST_F(BoundsTest, IntersectsIncludesTouching) {
    // This box spans x 2..4 and shares only the plane x = 2 with the crate. Moved by 0.01, it
    // starts at 2.01 and misses.
    EXPECT_TRUE(crate.Intersects(Bounds(Vector3(3, 2, 3), Vector3(2, 2, 2))));
    EXPECT_FALSE(crate.Intersects(Bounds(Vector3(3.01f, 2, 3), Vector3(2, 2, 2))));
    EXPECT_TRUE(crate.Intersects(Bounds(Vector3(1, 2, 3), Vector3(0.1f, 0.1f, 0.1f))));
    // It overlaps in x and z but spans y 9.5..10.5, above the crate's top at 4; a gap on one axis
    // is enough.
    EXPECT_FALSE(crate.Intersects(Bounds(Vector3(1, 10, 3), Vector3(1, 1, 1))));
}

TEST_F(BoundsTest, EncapsulateAndExpandGrowJustEnough) {
    Bounds b = crate;
    b.Encapsulate(Vector3(-1, 2, 10));
    EXPECT_TRUE(VectorNear(b.min(), Vector3(-1, 0, 0)));
    EXPECT_TRUE(VectorNear(b.max(), Vector3(2, 4, 10)));
    b.Encapsulate(Vector3(0, 1, 1));  // already inside
    EXPECT_TRUE(VectorNear(b.max(), Vector3(2, 4, 10)));
    // Spans 4..6 on each axis, so x and y grow to 6 while z keeps its larger 10.
    b.Encapsulate(Bounds(Vector3(5, 5, 5), Vector3(2, 2, 2)));
    EXPECT_TRUE(VectorNear(b.min(), Vector3(-1, 0, 0)));
    EXPECT_TRUE(VectorNear(b.max(), Vector3(6, 6, 10)));
    b.Encapsulate(Bounds(Vector3(-3, 1, 1), Vector3(2, 2, 2)));
    EXPECT_TRUE(VectorNear(b.min(), Vector3(-4, 0, 0)));
    EXPECT_TRUE(VectorNear(b.max(), Vector3(6, 6, 10)));
    Bounds grown = crate;
    // The amount is added to the whole size, half on each side: 2 moves each face out by 1, giving
    // a size of (4, 6, 8). The negative y below then shrinks it to (4, 4, 8).
    grown.Expand(2.0f);
    EXPECT_TRUE(VectorNear(grown.min(), Vector3(-1, -1, -1)));
    grown.Expand(Vector3(0, -2, 0));
    EXPECT_TRUE(VectorNear(grown.size(), Vector3(4, 4, 8)));
}

TEST_F(BoundsTest, ClosestPointAndSqrDistance) {
    EXPECT_TRUE(VectorNear(crate.ClosestPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1)));
    EXPECT_TRUE(VectorNear(crate.ClosestPoint(Vector3(5, -1, 3)), Vector3(2, 0, 3)));
    // Squared distance to the closest point (2, 0, 3): 3 * 3 + 1 * 1 = 10.
    EXPECT_FLOAT_EQ(crate.SqrDistance(Vector3(5, -1, 3)), 10.0f);
    EXPECT_EQ(crate.SqrDistance(Vector3(1, 1, 1)), 0.0f);
}

TEST_F(BoundsTest, IntersectRay) {
    const struct {
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float distance;
    } table[] = {
        {{-3, 2, 3}, {1, 0, 0}, true, 3.0f},    // straight at the left face
        {{-3, 2, 3}, {5, 0, 0}, true, 3.0f},    // length of the direction does not matter
        {{-3, 2, 3}, {-1, 0, 0}, false, 0.0f},  // pointing away
        {{-3, 9, 3}, {1, 0, 0}, false, 0.0f},   // parallel to the y slab, above it
        {{-3, 4, 3}, {1, 0, 0}, true, 3.0f},    // grazing along the top face
        {{1, 2, 3}, {0, 0, 1}, true, 0.0f},     // starts inside
        {{-1, -1, -1}, {1, 1, 1}, true, std::sqrt(3.0f)},
        {{-1, 5, 3}, {1, -1, 0}, true, std::sqrt(2.0f)},
        {{1, 2, 3}, {0, 0, 0}, true, 0.0f},  // no direction, but inside
        {{9, 2, 3}, {0, 0, 0}, false, 0.0f},
    };
    for (const auto& row : table) {
        // Starts at -1, which no row expects, so a hit that leaves the distance unwritten fails.
        // On a miss the value is not checked, so callers should not rely on it.
        float distance = -1.0f;
        EXPECT_EQ(crate.IntersectRay(row.origin, row.direction, distance), row.hit)
            << row.origin << " along " << row.direction;
        if (row.hit) {
            // Distances are in world units, whatever the direction's length. From (-1, 5, 3) along
            // (1, -1, 0) the ray meets the box at (0, 4, 3), which is the square root of 2 away.
            EXPECT_NEAR(distance, row.distance, 1e-4f) << row.origin << " along " << row.direction;
        }
    }
}

}  // namespace
