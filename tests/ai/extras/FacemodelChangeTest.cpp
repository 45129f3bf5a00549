/*
 * Checks which themed faces a soldier shows for the selected mode and the remote switches. Soldier
 * sets the static mode, creates the manager with its keys and values, then builds the soldier and
 * activates it last, so the choice is made from complete data. FacesShown counts the result: one
 * face with the switch on, none with it off or missing, and the authored three in a mode without a
 * switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/extras/FacemodelChange.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/RemoteConfig_Scriptable.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

/// A soldier with three themed face models (all shown as authored) and remote switches by mode.
class FacemodelChangeTest : public ::testing::Test {
protected:
    TestWorld world;
    std::vector<GameObject*> faces;
    GameObject* remoteObject = nullptr;
    GameObject* soldierObject = nullptr;

    CombatAI::FacemodelChange& Soldier(int mode, std::vector<std::pair<std::string, std::string>> switches,
                                       int faceCount = 3) {
        LevelSelectionNew::modeSelection = mode;
        remoteObject = &GameObject::Create("RemoteConfigManager");
        auto& remote = remoteObject->AddComponent<RemoteConfigManager>();
        remote.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
        for (auto& [key, value] : switches)
            remote.scriptableObject->RemoteConfig_Keys.push_back({key, value});
        remote.isAutoInitilized = false;
        GameObject& soldier = GameObject::Create("Soldier");
        soldierObject = &soldier;
        // Inactive while the faces are attached, so that the component becomes active with
        // toyModels already filled.
        soldier.SetActive(false);
        auto& change = soldier.AddComponent<CombatAI::FacemodelChange>();
        faces.clear();
        for (int i = 0; i < faceCount; ++i) {
            GameObject& face = GameObject::Create("Face " + std::to_string(i));
            face.transform().SetParent(&soldier.transform(), false);
            faces.push_back(&face);
            change.toyModels.push_back(&face);
        }
        soldier.SetActive(true);
        world.RunFrames(1);
        return change;
    }
    int FacesShown() const {
        int shown = 0;
        for (const GameObject* face : faces)
            shown += face->activeSelf();
        return shown;
    }
};

TEST_F(FacemodelChangeTest, EachModeReadsItsOwnSwitch) {
    // The position in this array is the mode number, so its order matters: index 2 is the switch
    // read in mode 2.
    const char* keys[] = {"Assault_Mode_Skibidi",    "Sniper_Mode_Skibidi", "TDM_Mode_Skibidi",
                          "FreeForAll_Mode_Skibidi", "BR_Mode_Skibidi",     "Cover_Mode_Skibidi"};
    for (int mode = 0; mode < 6; ++mode) {
        SCOPED_TRACE(keys[mode]);
        // Every other mode's switch off, this one's on.
        std::vector<std::pair<std::string, std::string>> switches;
        for (int other = 0; other < 6; ++other)
            switches.push_back({keys[other], other == mode ? "true" : "false"});
        Soldier(mode, switches);
        EXPECT_EQ(FacesShown(), 1);
        // The next mode starts from a fresh level.
        Object::Destroy(*soldierObject);
        Object::Destroy(*remoteObject);
        // Destroyed objects go as frames run; without this frame the next pass could find the old
        // manager beside the new one.
        world.RunFrames(1);
    }
}

TEST_F(FacemodelChangeTest, WithTheSwitchOffNoThemedFaceIsWorn) {
    Soldier(LevelSelectionNew::ASSAULT, {{"Assault_Mode_Skibidi", "false"}});
    EXPECT_EQ(FacesShown(), 0);
}

TEST_F(FacemodelChangeTest, ASwitchMissingFromTheConfigurationCountsAsOff) {
    Soldier(LevelSelectionNew::SNIPER, {{"Assault_Mode_Skibidi", "true"}});
    EXPECT_EQ(FacesShown(), 0);
}

TEST_F(FacemodelChangeTest, AModeBeyondTheSwitchedOnesLeavesTheFacesAsAuthored) {
    // The switches cover modes 0 to 5, so 6 is the first without one, and a switch set to false
    // must not hide anything here.
    Soldier(6, {{"Cover_Mode_Skibidi", "false"}});
    EXPECT_EQ(FacesShown(), 3);
}

TEST_F(FacemodelChangeTest, DrawingAgainShowsExactlyOneFaceAndNoFacesMeansNothing) {
    CombatAI::FacemodelChange& change =
        Soldier(LevelSelectionNew::MULTIPLAYER, {{"TDM_Mode_Skibidi", "true"}});
    std::vector<int> timesWorn(faces.size(), 0);
    // With an even draw among three faces, a given face stays unpicked through all 40 draws with a
    // chance of (2/3)^40, about 1 in 11 million, so the check below does not fail by bad luck.
    for (int draw = 0; draw < 40; ++draw) {
        change.ActivateRandomToyModel();
        ASSERT_EQ(FacesShown(), 1);
        for (std::size_t i = 0; i < faces.size(); ++i)
            timesWorn[i] += faces[i]->activeSelf();
    }
    for (int worn : timesWorn)
        EXPECT_GT(worn, 0);
    // Empties the component's list but not the fixture's, so the face worn after the last draw can
    // still be counted: it must stay as it was.
    change.toyModels.clear();
    change.ActivateRandomToyModel();
    EXPECT_EQ(FacesShown(), 1);
}

}  // namespace
