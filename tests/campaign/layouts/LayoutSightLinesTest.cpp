#include <gtest/gtest.h>

#include <string>

#include "campaign/layouts/Layout.h"
#include "campaign/layouts/LayoutSightLines.h"

namespace {

// The eye 10 m up at the south, the soldier 40 m north: the line drops to his chest across open ground.
const Vector3 kEye{0, 10, 0};
const Vector3 kChest{0, 1.3f, 40};

struct SightCase {
    const char* name;
    PrimitiveType kind;
    Vector3 at;
    Vector3 size;
    Vector3 turn;
    bool hides;
};

class SightLineTest : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightLineTest, AShapeHidesTheChestOnlyWhereItStandsOnTheLine) {
    const SightCase& c = GetParam();
    Layout layout;
    layout.shapes.push_back({"Ground", PrimitiveType::Box, {0, -0.2f, 20}, {80, 0.4f, 80}, {}, {}});
    layout.shapes.push_back({c.name, c.kind, c.at, c.size, c.turn, {}});
    const Layout::Shape* blocker = LayoutSightLines::FirstBlocker(layout, kEye, kChest);
    if (c.hides) {
        ASSERT_TRUE(blocker);
        EXPECT_EQ(blocker->name, c.name);
    } else {
        EXPECT_FALSE(blocker) << blocker->name;
    }
}

// At z = 36 the line is 2.2 m up; at z = 20 it is 5.65 m up.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SightLineTest,
    ::testing::Values(
        SightCase{"TentAcrossTheLine", PrimitiveType::Box, {0, 1.25f, 36}, {4, 2.5f, 2}, {}, true},
        SightCase{"TentBelowTheLine", PrimitiveType::Box, {0, 0.9f, 36}, {4, 1.8f, 2}, {}, false},
        SightCase{"TentBesideTheLine", PrimitiveType::Box, {3.5f, 1.25f, 36}, {4, 2.5f, 2}, {}, false},
        SightCase{"TentBehindTheSoldier", PrimitiveType::Box, {0, 1.25f, 43}, {4, 2.5f, 2}, {}, false},
        // A long thin wall beside the line, turned so that it lies across it.
        SightCase{"WallTurnedAcrossTheLine", PrimitiveType::Box, {3, 3, 30}, {0.3f, 6, 10}, {0, 90, 0}, true},
        SightCase{"WallLyingAlongsideTheLine", PrimitiveType::Box, {3, 3, 30}, {0.3f, 6, 10}, {}, false},
        // A slab pitched up into the line, which would pass over it lying flat.
        SightCase{"RampPitchedIntoTheLine", PrimitiveType::Box, {0, 4, 20}, {4, 0.3f, 6}, {-40, 0, 0}, true},
        SightCase{"SlabLyingUnderTheLine", PrimitiveType::Box, {0, 4, 20}, {4, 0.3f, 6}, {}, false},
        // A cylinder's size y is half its height.
        SightCase{"TankAcrossTheLine", PrimitiveType::Cylinder, {0, 3, 36}, {3, 3, 3}, {}, true},
        SightCase{"LowTankUnderTheLine", PrimitiveType::Cylinder, {0, 0.5f, 36}, {3, 0.5f, 3}, {}, false},
        SightCase{"TreeCrownOnTheLine", PrimitiveType::Sphere, {0.5f, 5.5f, 20}, {3, 3, 3}, {}, true},
        SightCase{"TreeCrownAboveTheLine", PrimitiveType::Sphere, {0, 8.5f, 20}, {3, 3, 3}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SightLineTest, TheHiddenSoldierIsNamedWithWhatHidesHim) {
    Layout layout;
    layout.spawn = {0, 8.11f, 0};
    layout.shapes.push_back({"Tent 5", PrimitiveType::Box, {0, 1.1f, 36}, {4, 2.2f, 5}, {}, {}});
    const std::string hidden = LayoutSightLines::Hidden(layout, {0, 0, 40}, "a wave point");
    EXPECT_NE(hidden.find("\"Tent 5\" hides the chest of a wave point at (0.0, 0.0, 40.0)"),
              std::string::npos)
        << hidden;
    EXPECT_EQ(LayoutSightLines::Hidden(layout, {6, 0, 40}, "a wave point"), "") << "in the open beside it";
}

}  // namespace
