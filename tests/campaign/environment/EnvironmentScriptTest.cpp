/*
 * Checks how EnvironmentScript trims and prepares a level's scenery when its object wakes. The
 * tests build the holder switched off, fill in the script's fields, switch it on and let frames
 * run before looking at what is left. Device memory, game mode and the stored level are shared
 * state outside the script, so they are set before it wakes. Objects that may be destroyed are
 * watched through Ref, which turns false once they are gone.
 */
#include <gtest/gtest.h>

#include "campaign/environment/EnvironmentScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

using Environment::EnvironmentScript;

class EnvironmentScriptTest : public ::testing::Test {
protected:
    TestWorld world;

    // The fields are assigned while the holder is inactive, because the script reads them once it
    // is switched on. Effects or props may be null, in which case the script has nothing to remove
    // or show.
    EnvironmentScript& Environment(GameObject* effects, GameObject* props = nullptr) {
        GameObject& holder = GameObject::Create("Environment");
        holder.SetActive(false);
        auto& script = holder.AddComponent<EnvironmentScript>();
        script.EnvironmentEffects = effects;
        script.Level12HidingProps = props;
        holder.SetActive(true);
        return script;
    }
};

// The limit is strict: 3000 MB still loses the effects and 3001 MB keeps them. They start switched
// off, so keeping them also means switching them on.
TEST_F(EnvironmentScriptTest, OnlyPhonesWithMoreThan3000MegabytesKeepTheEffects) {
    struct Case {
        int memory;
        bool kept;
    };
    for (const Case c :
         {Case{2048, false}, Case{2999, false}, Case{3000, false}, Case{3001, true}, Case{8192, true}}) {
        Device::systemMemorySize = c.memory;
        GameObject& effects = GameObject::Create("Environment Effects");
        effects.SetActive(false);
        Ref<GameObject> watched = &effects;
        Environment(&effects);
        world.RunFrames(2);
        EXPECT_EQ(bool(watched), c.kept) << c.memory << " MB";
        if (watched) {
            EXPECT_TRUE(watched->activeSelf()) << c.memory << " MB: switched on";
            // The cases share one world, so an object that was kept is removed before the next
            // case.
            Object::Destroy(watched.get());
        }
    }
}

// Level 11 is the neighbour that must keep its props. The level comes from currentLevel in all
// three modes, Sniper included, so the mode makes no difference.
TEST_F(EnvironmentScriptTest, LevelTwelveLosesItsHidingPropsInEveryMode) {
    Device::systemMemorySize = 4096;
    for (const int mode :
         {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE}) {
        for (const int level : {11, 12}) {
            LevelSelectionNew::modeSelection = mode;
            PlayerPrefs::SetInt("currentLevel", level);
            Ref<GameObject> props = &GameObject::Create("Level 12 Props");
            Environment(nullptr, props.get());
            world.RunFrames(2);
            EXPECT_EQ(bool(props), level != 12) << "mode " << mode << " level " << level;
            if (props) Object::Destroy(props.get());
        }
    }
}

// Three boxes stand at x = 0, 2 and 4 under the scenery. The script gathers all three and puts
// merged geometry under the root. The originals stay in place with their renderers disabled, or
// the scenery would be drawn twice.
TEST_F(EnvironmentScriptTest, TheStaticSceneryIsMergedUnderTheRoot) {
    GameObject& scenery = GameObject::Create("Static");
    for (int i = 0; i < 3; ++i) {
        GameObject& box = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Box");
        box.transform().SetParent(&scenery.transform(), false);
        box.transform().SetLocalPosition({float(i) * 2.0f, 0.0f, 0.0f});
    }
    GameObject& root = GameObject::Create("Batch Root");
    GameObject& holder = GameObject::Create("Environment");
    holder.SetActive(false);
    auto& script = holder.AddComponent<EnvironmentScript>();
    script.StaticObject = &scenery;
    script.rootObject = &root;
    holder.SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(script.objectsForStaticBatch.size(), 3u);
    ASSERT_GT(root.transform().childCount(), 0);
    for (int i = 0; i < scenery.transform().childCount(); ++i)
        EXPECT_FALSE(scenery.transform().GetChild(i)->gameObject().GetComponent<MeshRenderer>()->enabled());
}

// A bare test world is not the game scene, so the objects listed in MultiplayerData must survive
// the script's start and the three frames after it.
TEST_F(EnvironmentScriptTest, OutsideTheGameSceneTheMatchObjectsStay) {
    Ref<GameObject> match = &GameObject::Create("Bot Spawn");
    GameObject& holder = GameObject::Create("Environment");
    holder.SetActive(false);
    holder.AddComponent<EnvironmentScript>().MultiplayerData = {match};
    holder.SetActive(true);
    world.RunFrames(3);
    EXPECT_TRUE(match);
}

}  // namespace
