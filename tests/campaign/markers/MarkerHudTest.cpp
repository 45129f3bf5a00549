/*
 * Drives enemy markers through whole frames and checks what reaches the 2D overlay. The fixture
 * sets up a world, a render system on a null backend, a camera, a player and the marker manager. A
 * test places enemies, lets a frame pass so that their markers register, then reads the quads back
 * from the recorded draw list, telling icons from arrows by their texture. The label, angle and
 * pivot helpers are also called directly, without drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "campaign/markers/MarkerHud.h"
#include "campaign/markers/MarkerHudManager.h"
#include "campaign/markers/MarkerHudUtility.h"
#include "campaign/markers/MarkerIcons.h"
#include "menu/LevelSelectionNew.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/ImmediateGuiPass.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;

/// A drawn picture: its centre in screen pixels from the top left, and its size.
struct Drawn {
    Vector2 centre;
    float width = 0.0f;
};

class MarkerHudTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the world comes first, and the GUI
    // pass needs the render system it refers to.
    TestWorld world;
    RenderSystem render{std::make_unique<NullRenderBackend>()};
    ImmediateGuiPass gui{render};
    std::shared_ptr<Texture2D> icon = MarkerIcons::EnemyIcon();
    std::shared_ptr<Texture2D> arrow = MarkerIcons::Arrow();
    Camera* camera = nullptr;
    Transform* player = nullptr;
    MarkerHudManager* manager = nullptr;

    void SetUp() override {
        Screen::SetResolution(int(kWidth), int(kHeight), false);
        // The mode is global and other tests here change it, so it is set back for each test.
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        // The camera and the player both start at the origin looking along +z, so positive z is
        // ahead and an enemy's distance is the length of his position.
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        camera = &eye.AddComponent<Camera>();
        player = &GameObject::Create("Player").transform();
        GameObject& holder = GameObject::Create("Marker Hud");
        manager = &holder.AddComponent<MarkerHudManager>();
        manager->LocalPlayer = player;
    }

    // An enemy standing at `at`, registered through its marker (the marker starts next frame).
    MarkerHudInfo& Enemy(const Vector3& at, const std::string& name = "") {
        GameObject& soldier = GameObject::Create("Soldier");
        soldier.transform().SetPosition(at);
        auto& marker = soldier.AddComponent<MarkerHud>();
        marker.HudInfo->m_Icon = icon;
        marker.HudInfo->Arrow.ArrowIcon = arrow;
        marker.HudInfo->m_Text = name;
        marker.HudInfo->isPalpitin = false;
        return *marker.HudInfo;
    }

    // Runs one frame and returns the overlay it recorded. The cast holds because the fixture built
    // the render system on a NullRenderBackend. The reference points into that backend, so the
    // list is to be read before the next frame.
    const DrawList2D& Frame() {
        world.RunFrames(1);
        return static_cast<NullRenderBackend&>(render.backend()).overlay;
    }

    // Every quad drawn with `texture`, read back from the overlay (bottom-up) into screen pixels (top-down).
    static std::vector<Drawn> Quads(const DrawList2D& list, const Texture* texture) {
        std::vector<Drawn> quads;
        for (const DrawList2D::Batch& batch : list.batches()) {
            if (batch.texture != texture) continue;
            // A quad is two triangles, six vertices. The ends of the shared diagonal count twice,
            // but they lie opposite each other, so the mean of the six is still the centre.
            for (std::size_t q = 0; q + 6 <= batch.vertexCount; q += 6) {
                Vector2 sum;
                float left = 1e9f, right = -1e9f;
                for (std::size_t v = 0; v < 6; ++v) {
                    const Vector3 p = list.vertices()[batch.firstVertex + q + v].position;
                    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "a corner of no place";
                    sum = sum + Vector2(p.x, p.y);
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                }
                // The overlay's y runs upwards: a mean y of 620 becomes 720 - 620 = 100 from the
                // top. The width is the horizontal extent, so a turned quad can measure wider than
                // its side.
                quads.push_back({Vector2(sum.x / 6.0f, kHeight - sum.y / 6.0f), right - left});
            }
        }
        return quads;
    }
};

TEST_F(MarkerHudTest, AnEnemyOnScreenGetsItsIconAboveHimAndNoArrow) {
    MarkerHudInfo& info = Enemy({2.0f, 0.0f, 20.0f});
    info.Offset = {0.0f, 2.0f, 0.0f};
    world.RunFrames(1);
    const DrawList2D& list = Frame();
    const std::vector<Drawn> icons = Quads(list, icon.get());
    ASSERT_EQ(icons.size(), 1u);
    const Vector3 screen = camera->WorldToScreenPoint({2.0f, 2.0f, 20.0f});
    EXPECT_NEAR(icons[0].centre.x, screen.x, 0.5f);
    EXPECT_NEAR(icons[0].centre.y, kHeight - screen.y, 0.5f);
    EXPECT_LE(icons[0].width, info.m_MaxSize + 0.01f);
    EXPECT_TRUE(Quads(list, arrow.get()).empty());
}

TEST_F(MarkerHudTest, AnEnemyOffScreenGetsAnArrowTowardHimAroundTheCentre) {
    struct Case {
        Vector3 at;
        const char* where;
        int sideX;  // the arrow's side of the centre: -1 left, 1 right, 0 any
        int sideY;  // -1 above, 1 below, 0 any
    };
    const std::vector<Case> cases = {
        {{40.0f, 0.0f, 1.0f}, "to the right", 1, 0},
        {{-40.0f, 0.0f, 1.0f}, "to the left", -1, 0},
        {{0.0f, 40.0f, 1.0f}, "overhead", 0, -1},
        {{0.0f, -40.0f, 1.0f}, "below", 0, 1},
        {{0.0f, 0.0f, -20.0f}, "dead behind on the camera's axis", 0, 0},
    };
    for (const Case& c : cases) {
        MarkerHudInfo& info = Enemy(c.at);
        world.RunFrames(1);
        const DrawList2D& list = Frame();
        const std::vector<Drawn> arrows = Quads(list, arrow.get());
        ASSERT_EQ(arrows.size(), 1u) << c.where;
        const Vector2 from = arrows[0].centre - Vector2(kWidth / 2.0f, kHeight / 2.0f);
        // 1280 / 8 = 160 pixels from the centre, whatever the direction.
        EXPECT_NEAR(from.magnitude(), kWidth / 8.0f, 1.0f) << c.where << ": it circles the centre";
        if (c.sideX != 0) {
            EXPECT_GT(from.x * float(c.sideX), 0.0f) << c.where;
        }
        if (c.sideY != 0) {
            EXPECT_GT(from.y * float(c.sideY), 0.0f) << c.where;
        }
        for (const Drawn& shown : Quads(list, icon.get()))
            EXPECT_GT((shown.centre - Vector2(kWidth / 2.0f, kHeight / 2.0f)).magnitude(), kWidth / 8.0f)
                << c.where << ": its icon stands out by the arrow, not on the crosshair";
        // The enemy has to go before the next case, which expects exactly one arrow; the extra
        // frame lets the manager drop his marker.
        Object::Destroy(&info.m_Target->gameObject());
        world.RunFrames(1);
    }
}

TEST_F(MarkerHudTest, ATargetOnScreenButBehindThePlayersFacingShowsNothingOnScreen) {
    // The player turns to face -z while the camera still looks along +z, so an enemy at z = 15 is
    // on screen yet behind the player.
    player->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Enemy({0.0f, 0.0f, 15.0f});
    world.RunFrames(1);
    const DrawList2D& list = Frame();
    EXPECT_TRUE(Quads(list, icon.get()).empty());
    EXPECT_TRUE(Quads(list, arrow.get()).empty()) << "it is on screen, so no arrow either";
}

TEST_F(MarkerHudTest, MarkersOfDestroyedEnemiesAreDroppedBeforeTheOthersAreDrawn) {
    MarkerHudInfo& first = Enemy({-3.0f, 0.0f, 20.0f});
    Enemy({0.0f, 0.0f, 20.0f});
    MarkerHudInfo& third = Enemy({3.0f, 0.0f, 20.0f});
    Enemy({6.0f, 0.0f, 20.0f});
    world.RunFrames(1);
    ASSERT_EQ(manager->Huds.size(), 4u);
    // With the first and third of four gone, a pass that skipped the entry after a removed one
    // would draw fewer than two icons.
    Object::Destroy(&first.m_Target->gameObject());
    Object::Destroy(&third.m_Target->gameObject());
    world.RunFrames(1);
    const DrawList2D& list = Frame();
    EXPECT_EQ(manager->Huds.size(), 2u);
    EXPECT_EQ(Quads(list, icon.get()).size(), 2u) << "each marker left is drawn, none skipped";
}

TEST_F(MarkerHudTest, AFallenEnemySwitchedOffIsNotMarked) {
    MarkerHudInfo& info = Enemy({0.0f, 0.0f, 20.0f});
    world.RunFrames(1);
    info.m_Target->gameObject().SetActive(false);
    EXPECT_TRUE(Quads(Frame(), icon.get()).empty());
    info.m_Target->gameObject().SetActive(true);
    EXPECT_EQ(Quads(Frame(), icon.get()).size(), 1u);
}

TEST_F(MarkerHudTest, HiddenAndOutOfRangeMarkersAreSkipped) {
    // A distance of 0 sets no limit. At 20 m, a close limit of 25 hides the marker and 15 does
    // not; a large limit of 15 hides it and 25 does not.
    struct Case {
        float close;
        float large;
        bool hide;
        bool drawn;
    };
    // The enemy stands 20 m away.
    for (const Case c : {Case{0, 0, false, true}, Case{25, 0, false, false}, Case{15, 0, false, true},
                         Case{0, 15, false, false}, Case{0, 25, false, true}, Case{0, 0, true, false}}) {
        MarkerHudInfo& info = Enemy({0.0f, 0.0f, 20.0f});
        info.HideOnCloseDistance = c.close;
        info.HideOnLargeDistance = c.large;
        world.RunFrames(1);
        manager->HideStateHud(info, c.hide);
        EXPECT_EQ(Quads(Frame(), icon.get()).size(), c.drawn ? 1u : 0u)
            << "close " << c.close << " large " << c.large << " hidden " << c.hide;
        Object::Destroy(&info.m_Target->gameObject());
        world.RunFrames(1);
    }
}

TEST_F(MarkerHudTest, OtherModesSwitchTheManagerOffAtItsFirstPass) {
    for (const int mode :
         {LevelSelectionNew::MULTIPLAYER, LevelSelectionNew::BR, LevelSelectionNew::COVERSTRIKE}) {
        LevelSelectionNew::modeSelection = mode;
        // The mode before this one left the manager switched off, so it has to be switched on
        // again for each round.
        manager->SetEnabled(true);
        Enemy({0.0f, 0.0f, -20.0f});
        world.RunFrames(2);
        EXPECT_FALSE(manager->enabled()) << "mode " << mode;
    }
}

TEST_F(MarkerHudTest, FreeForAllShowsOnlyTheDrawnArrowsAfterTheBlackout) {
    LevelSelectionNew::modeSelection = LevelSelectionNew::FREEFORALL;
    Enemy({0.0f, 0.0f, -20.0f});
    Enemy({20.0f, 0.0f, -20.0f});
    world.RunFrames(1);
    // Time runs to about a second before the first draw, then two seconds on, which lands inside
    // the blackout, then through the blackout's full length to its end.
    world.RunFor(MarkerHudManager::kFirstDraw - 1.0);
    EXPECT_TRUE(Quads(Frame(), arrow.get()).empty()) << "nothing before the first draw";
    world.RunFor(2.0);
    EXPECT_TRUE(Quads(Frame(), arrow.get()).empty()) << "the draw starts a blackout";
    world.RunFor(MarkerHudManager::kBlackout);
    // Replaces the draw's own picks so that the outcome is fixed. The entries are indexes into the
    // marker list: 0 twice gives two arrows, and 7 lies beyond the two markers.
    manager->active = {0, 0, 7};
    const DrawList2D& list = Frame();
    EXPECT_EQ(Quads(list, arrow.get()).size(), 2u)
        << "one marker twice, and an index beyond the list skipped";
    EXPECT_TRUE(Quads(list, icon.get()).empty()) << "the matches show arrows only";
}

TEST_F(MarkerHudTest, TheLabelShowsWholeMetresWithSeparatorsInWhite) {
    struct Case {
        std::string name;
        float metres;
        bool offScreen;
        std::string text;
    };
    // Distances round to the nearest metre: 12.4 gives 12 and 1234.6 gives 1,235. Without a name
    // there is no line break; off screen, a space follows it.
    const std::vector<Case> cases = {
        {"", 12.4f, false, "<color=white>[12m]</color>"},
        {"", 1234.6f, false, "<color=white>[1,235m]</color>"},
        {"Sniper", 7.0f, false, "Sniper\n<color=white>[7m]</color>"},
        {"Sniper", 1500000.0f, true, "Sniper\n <color=white>[1,500,000m]</color>"},
    };
    std::string out;
    for (const Case& c : cases) {
        MarkerHudManager::DistanceLabel(out, c.name, c.metres, c.offScreen);
        EXPECT_EQ(out, c.text);
    }
}

TEST_F(MarkerHudTest, DrawingMarkersAllocatesNothingPerFrame) {
    Enemy({2.0f, 0.0f, 20.0f}, "Captain");
    Enemy({-30.0f, 0.0f, -5.0f});
    Enemy({0.0f, 0.0f, -40.0f}, "Sniper");
    // The player walks, so every distance label changes; the first walk shows the text its glyphs.
    auto walk = [&] {
        for (int i = 0; i < 20; ++i) {
            player->SetPosition({0.0f, 0.0f, float(i) * 0.6f});
            Frame();
        }
    };
    // The warm-up: it registers the markers and fills what is built on first use. The second walk
    // goes through the same positions, so an allocation counted there is not a first-time cost.
    walk();
    AllocationCounter::Start();
    walk();
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

TEST(MarkerHudUtilityTest, DirectionsOnScreenHaveTheirAngleInEveryQuadrantAndNoneForNoDirection) {
    struct Case {
        float x2, y2, degrees;
    };
    for (const Case c : {Case{10, 0, 0}, Case{0, 10, 90}, Case{-10, 0, 180}, Case{0, -10, -90},
                         Case{-10, 10, 135}, Case{-10, -10, -135}, Case{0, 0, 0}}) {
        const float angle = MarkerHudUtility::GetRotation(0, 0, c.x2, c.y2);
        ASSERT_TRUE(std::isfinite(angle)) << c.x2 << "," << c.y2;
        // The remainder drops whole turns, so 270 passes for -90 and -180 for 180.
        EXPECT_NEAR(std::remainder(angle - c.degrees, 360.0f), 0.0f, 1e-3f) << c.x2 << "," << c.y2;
    }
}

TEST(MarkerHudUtilityTest, ThePivotMeetsTheShrunkScreenOnTheWayFromTheCentre) {
    TestWorld world;
    Screen::SetResolution(1280, 720, false);
    // A size of 1280 takes 640 from each side, leaving no width, so the pivot falls on the centre.
    const Vector2 centre = MarkerHudUtility::GetPivot(0, 0, 1280);
    EXPECT_FLOAT_EQ(centre.x, 640.0f);
    EXPECT_FLOAT_EQ(centre.y, 360.0f);
    // The target lies level with the centre, far to the right. Half of the size, 20 pixels, is
    // kept from the edge: 1280 - 20 = 1260.
    const Vector2 right = MarkerHudUtility::GetPivot(5000, 360, 40);
    EXPECT_FLOAT_EQ(right.x, 1260.0f);
    EXPECT_FLOAT_EQ(right.y, 360.0f);
    // With size 0 nothing is taken off, so a target in the corner keeps its place.
    const Vector2 corner = MarkerHudUtility::GetPivot(0, 0, 0);
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

}  // namespace
