/*
 * Builds weapon models from the gun table and checks them at two levels. The tests on the null
 * renderer count parts and compare names, colours and barrel lengths, while the last one draws all
 * the guns with the real renderer and samples pixels. Models are parented to a holder or rack
 * object, and the table is read afresh from the source tree's data/guns.json in each test.
 */
#include "scenes/GunModels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "platform/device/Screen.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/weapons/GunTable.h"
#include "tests/platform/render/NullRenderTest.h"
#include "tests/support/OffscreenRenderer.h"

namespace {

GunTable LoadTable() {
    GunTable table;
    std::string error;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. After a failed load the test goes on with whatever the table holds.
    EXPECT_TRUE(GunTable::Load(std::string(OS_SOURCE_DIR) + "/data/guns.json", table, error)) << error;
    return table;
}

// The parts a model shows, as names: its silhouette.
std::string Silhouette(const GameObject& model) {
    std::string parts;
    // Names are joined in child order, so the same parts in a different order count as a different
    // silhouette.
    for (const Transform* part : model.transform().Children())
        parts += part->gameObject().name + " ";
    return parts;
}

class GunModelsTest : public NullRenderTest {};

TEST_F(GunModelsTest, EveryWeaponInHandIsDrawnPartByPart) {
    const GunTable table = LoadTable();
    AddCamera({0, 0, -1.2f});
    GameObject& hand = GameObject::Create("WeaponHolder");
    for (const GunData& gun : table.All()) {
        GameObject& model = BuildGunModel(gun, hand.transform());
        world.RunFrames(1);
        const int parts = model.transform().childCount();
        EXPECT_GE(parts, 3) << gun.name;
        // The pass must hold one mesh for each child, so a part that is not drawn, or an earlier
        // model still in the scene, breaks the equality.
        EXPECT_EQ(null->passes.back().meshes.size(), static_cast<std::size_t>(parts)) << gun.name;
        Object::Destroy(model);
        // Destroy takes effect as the frame runs, so the old model is gone before the next one is
        // built and counted.
        world.RunFrames(1);
    }
}

TEST_F(GunModelsTest, EachClassHasItsOwnSilhouetteAndColour) {
    const GunTable table = LoadTable();
    GameObject& hand = GameObject::Create("WeaponHolder");
    std::map<GunClass, std::string> silhouettes;
    std::set<std::string> colours;
    for (GunClass gunClass : {GunClass::Pistol, GunClass::Rifle, GunClass::Shotgun, GunClass::Sniper,
                              GunClass::Melee, GunClass::Grenade}) {
        const GunData* gun = table.FirstOfClass(gunClass);
        ASSERT_NE(gun, nullptr);
        GameObject& model = BuildGunModel(*gun, hand.transform());
        silhouettes[gunClass] = Silhouette(model);
        const Color first =
            model.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color;
        // The colour is turned into text so that a set can order it and drop duplicates; six
        // entries at the end mean that no two classes share a first-part colour.
        colours.insert(std::to_string(first.r) + std::to_string(first.g) + std::to_string(first.b));
    }
    std::set<std::string> distinct;
    for (const auto& [gunClass, parts] : silhouettes)
        distinct.insert(parts);
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(GunModelsTest, ALongerReachMakesALongerBarrel) {
    const GunTable table = LoadTable();
    GameObject& hand = GameObject::Create("WeaponHolder");
    const GunData& smg = *table.Gun(9);       // 55 m
    const GunData& marksman = *table.Gun(5);  // 125 m
    const auto barrel = [&](const GunData& gun) {
        return BuildGunModel(gun, hand.transform()).transform().Find("Barrel")->localScale().y;
    };
    // The reach differs by 125 / 55, about 2.3 times; the barrel need not grow as much, but must
    // be over half as long again.
    EXPECT_GT(barrel(marksman), barrel(smg) * 1.5f);
}

// The 25 guns on sale, five to a row, drawn by the real renderer offscreen: every cell shows its gun.
// With OS_GUN_MODELS_PNG set the picture is also written there, to look at.
TEST(GunModelsOffscreen, TheTwentyFiveGunsAllShowInARow) {
    TestWorld world;
    OffscreenRenderer offscreen;
    std::string error;
    // A machine that cannot open the offscreen renderer skips the test instead of failing it.
    if (!offscreen.Open(800, 450, error)) GTEST_SKIP() << error;
    RenderSystem* render = offscreen.render.get();

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, 0, -2.2f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color(0.85f, 0.85f, 0.8f);
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({35, 30, 0});
    sun.AddComponent<Light>();

    const GunTable table = LoadTable();
    std::vector<Vector3> centres;
    for (int index = 0; index < GunTable::kGunCount; ++index) {
        GameObject& rack = GameObject::Create("Rack");
        // Lays the guns out in a grid centred on the origin, left to right and top to bottom.
        // Index 7 gives column 7 % 5 - 2 = 0 and row 2 - 7 / 5 = 1, so it hangs at (0, 0.32).
        const Vector3 at((index % 5 - 2) * 0.8f, (2 - index / 5) * 0.32f, 0);
        rack.transform().SetPosition(at);
        rack.transform().SetEulerAngles({0, 90, 0});  // muzzle to the right, seen from the side
        BuildGunModel(*table.Gun(index), rack.transform());
        centres.push_back(at);
    }
    world.RunFrames(1);
    Picture picture;
    ASSERT_TRUE(render->ReadScreen(picture));
    if (const char* path = std::getenv("OS_GUN_MODELS_PNG")) {
        EXPECT_TRUE(picture.WritePng(path, error)) << error;
    }

    // Taken from a corner of the picture, not from backgroundColor, so that guns are compared with
    // the colour as it was really drawn.
    const Color32 background = picture.At(2, 2);
    for (int index = 0; index < GunTable::kGunCount; ++index) {
        const Vector3 screen = camera.WorldToScreenPoint(centres[index]);
        int covered = 0;
        // Samples 21 by 9 points, 189 in all, around the gun's projected centre. More than ten
        // must stand out from the background, which leaves room for thin shapes that cover little
        // of the cell.
        for (int dx = -30; dx <= 30; dx += 3)
            for (int dy = -8; dy <= 8; dy += 2) {
                const Color32 c =
                    picture.At(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
                // A point counts when its red and green differences add up to more than 40: 20 in
                // red and 21 in green is enough. Blue is not compared.
                covered += std::abs(c.r - background.r) + std::abs(c.g - background.g) > 40;
            }
        EXPECT_GT(covered, 10) << table.Gun(index)->name;
    }
}

}  // namespace
