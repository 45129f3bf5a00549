/*
 * Tests rectangles as half-open areas: the minimum edges belong to the rectangle and the maximum
 * edges do not, so neighbours never share a point. Also covers negative sizes and how the edge
 * setters resize.
 */
#include <gtest/gtest.h>

#include "platform/math/Rect.h"

namespace {

TEST(RectTest, ContainsIncludesNearEdgesOnly) {
    // Covers x from 10 up to but not including 40, and y from 20 up to 60.
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.99f, 59.99f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.99f, 30}));
    // Two buttons side by side never both take the touch on their shared edge.
    const Rect neighbour(40, 20, 30, 40);
    EXPECT_TRUE(neighbour.Contains({40, 30}));
}

TEST(RectTest, NegativeSizeNeedsAllowInverse) {
    // Describes the same area as x 10 to 40, y 20 to 60, but measured back from the far corner.
    const Rect flipped(40, 60, -30, -40);
    EXPECT_FALSE(flipped.Contains({20, 30}));
    EXPECT_TRUE(flipped.Contains({20, 30}, true));
    EXPECT_TRUE(flipped.Overlaps(Rect(15, 25, 5, 5), true));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(9, 9, 5, 5)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    // Touching along an edge shares no area, so it is not an overlap.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(-5, 0, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(0, 10, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(RectTest, EdgesCentreAndSetters) {
    constexpr Rect r = Rect::MinMaxRect(1, 2, 5, 10);
    static_assert(r.width == 4 && r.height == 8);
    EXPECT_TRUE(r.center() == Vector2(3, 6));
    EXPECT_TRUE(r.max() == Vector2(5, 10));
    Rect moved = r;
    // Moving one edge keeps the opposite one fixed, so the width grows from 4 to 5.
    moved.SetXMin(0);
    EXPECT_EQ(moved.xMax(), 5.0f);
    EXPECT_EQ(moved.width, 5.0f);
    moved.SetYMax(20);
    EXPECT_EQ(moved.yMin(), 2.0f);
    EXPECT_EQ(moved.height, 18.0f);
    // Setting the centre moves the rectangle without resizing it.
    moved.SetCenter({0, 0});
    EXPECT_TRUE(moved.center() == Vector2(0, 0));
    EXPECT_TRUE(moved.size() == Vector2(5, 18));
}

}  // namespace
