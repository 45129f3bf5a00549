/*
 * Checks small scene components one at a time in a TestWorld whose frames and seconds the test
 * itself advances. Where a component acts on waking or being enabled, the tests mostly make its
 * object inactive, fill in the fields and then call SetActive(true), because values written later
 * could come after the component has read them. Timed behaviour is bracketed by a check before the
 * due moment and another after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "campaign/environment/Example.h"
#include "campaign/environment/SceneMovers.h"
#include "campaign/environment/SceneSpawners.h"
#include "campaign/environment/SceneTimers.h"
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralAudio.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Environment;

class SceneSmallPartsTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(SceneSmallPartsTest, TheAmbientColourFollowsTheMode) {
    struct Case {
        int mode;
        Color expected;
    };
    const Color assault(0.9f, 0.8f, 0.7f, 1.0f), sniper(0.3f, 0.4f, 0.5f, 1.0f),
        cover(0.1f, 0.6f, 0.2f, 1.0f);
    // SNIPER, MULTIPLAYER, FREEFORALL and BR share one colour, while ASSAULT and COVERSTRIKE each
    // have their own, so a mode sent down the wrong branch shows.
    const std::vector<Case> cases = {
        {LevelSelectionNew::ASSAULT, assault},    {LevelSelectionNew::SNIPER, sniper},
        {LevelSelectionNew::MULTIPLAYER, sniper}, {LevelSelectionNew::FREEFORALL, sniper},
        {LevelSelectionNew::BR, sniper},          {LevelSelectionNew::COVERSTRIKE, cover}};
    for (const Case& c : cases) {
        LevelSelectionNew::modeSelection = c.mode;
        auto material = std::make_shared<Material>(Color::black);
        GameObject& holder = GameObject::Create("Ambient");
        holder.SetActive(false);
        auto& tint = holder.AddComponent<Example>();
        tint._AssaultColor = assault;
        tint._SniperColor = sniper;
        tint._CSColor = cover;
        tint.environmentMaterials = {material};
        // The tint has to happen inside this call: material and ambient light are read right after
        // it, with no frame run in between.
        holder.SetActive(true);
        EXPECT_EQ(material->color, c.expected) << "mode " << c.mode;
        EXPECT_EQ(RenderSettings::ambientLight, c.expected) << "mode " << c.mode;
        Object::Destroy(&holder);
    }
    // Without materials the scene's ambient light is left alone.
    RenderSettings::ambientLight = Color::black;
    GameObject& bare = GameObject::Create("Ambient");
    bare.AddComponent<Example>()._AssaultColor = assault;
    EXPECT_EQ(RenderSettings::ambientLight, Color::black);
}

TEST_F(SceneSmallPartsTest, ItemsAreHiddenAfterRealTimeEvenWhileTimeStands) {
    std::vector<Ref<GameObject>> items = {&GameObject::Create("A"), &GameObject::Create("B")};
    GameObject& holder = GameObject::Create("Hider");
    holder.SetActive(false);
    auto& hider = holder.AddComponent<DisableTime>();
    hider.delay = 0.5f;
    hider.items = items;
    // With game time at a standstill, a delay counted in scaled seconds would never run out, so
    // hiding the items proves that real time is used.
    Time::timeScale = 0.0f;
    holder.SetActive(true);
    world.RunFor(0.3);
    EXPECT_TRUE(items[0]->activeSelf());
    // 0.3 + 0.3 = 0.6 s have now passed, beyond the 0.5 s delay; the first check came at 0.3 s,
    // still inside it.
    world.RunFor(0.3);
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf());
    Time::timeScale = 1.0f;
}

TEST_F(SceneSmallPartsTest, OneRandomCameraIsShownEachTimeItIsEnabled) {
    std::vector<Ref<GameObject>> cameras;
    for (int i = 0; i < 4; ++i) {
        GameObject& camera = GameObject::Create("Camera");
        camera.SetActive(false);
        cameras.emplace_back(&camera);
    }
    GameObject& holder = GameObject::Create("Cameras");
    holder.SetActive(false);
    holder.AddComponent<EnableRandomCamera>().cameras = cameras;
    // The pick is random, so ten rounds give a wrong count more chances to show. The cameras are
    // hidden before each round because one left on from the last round could be counted too.
    for (int round = 0; round < 10; ++round) {
        for (const auto& camera : cameras)
            camera->SetActive(false);
        holder.SetActive(true);
        int shown = 0;
        for (const auto& camera : cameras)
            shown += camera->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        holder.SetActive(false);
    }
    GameObject& empty = GameObject::Create("No Cameras");
    empty.AddComponent<EnableRandomCamera>();
    world.RunFrames(1);
}

TEST_F(SceneSmallPartsTest, ThingsDropToTheGroundBelowAndHideAtTheirFirstContact) {
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    // One metre thick and centred at y = -0.5, so the upper face lies at y = 0, the height the
    // marker must drop to.
    ground.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    world.RunFrames(2);
    GameObject& marker = GameObject::Create("Marker");
    marker.SetActive(false);
    marker.transform().SetPosition({2.0f, 30.0f, 1.0f});
    marker.AddComponent<SetPosition>();
    marker.SetActive(true);
    // Only the height changes, from 30 to 0, and it does so during activation, since no frame has
    // run.
    EXPECT_EQ(marker.transform().position(), Vector3(2.0f, 0.0f, 1.0f));

    GameObject& rock = GameObject::Create("Rock");
    rock.transform().SetPosition({0.0f, 2.0f, 0.0f});
    rock.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    rock.AddComponent<Rigidbody>();
    rock.AddComponent<CollisionHide>();
    // The Ref turns false once its object is gone, so it can still be asked when the rock itself
    // may no longer be touched.
    Ref<GameObject> watched = &rock;
    // The rock's underside starts at 2 - 0.25 = 1.75 m, a fall of roughly 0.6 s under normal
    // gravity: 0.3 s is too early for contact, 1.3 s well past it.
    world.RunFor(0.3);
    EXPECT_TRUE(watched) << "still falling";
    world.RunFor(1.0);
    EXPECT_FALSE(watched) << "gone at the ground";
}

TEST_F(SceneSmallPartsTest, RotatorsTurnByWholeStepsAndLookersFaceTheirTarget) {
    GameObject& rotor = GameObject::Create("Rotor");
    rotor.AddComponent<StaticRotation>().Rotation = {0.0f, 10.0f, 0.0f};
    // Six frames at 10 degrees each give the 60 expected below.
    world.RunFrames(6);
    EXPECT_NEAR(rotor.transform().eulerAngles().y, 60.0f, 0.01f) << "per frame, whatever the frame time";

    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& looker = GameObject::Create("Looker");
    looker.AddComponent<LookAt>().target = &target.transform();
    world.RunFrames(1);
    EXPECT_LT(Vector3::Angle(looker.transform().forward(), Vector3::right), 0.01f);
}

TEST_F(SceneSmallPartsTest, AQuietSoundPlaysAfterItsRealTimeDelay) {
    GameObject& speaker = GameObject::Create("Speaker");
    speaker.SetActive(false);
    auto& source = speaker.AddComponent<AudioSource>();
    // Switched off so that the source cannot start by itself and any playing comes from the
    // delayed start.
    source.playOnAwake = false;
    source.SetClip(ProceduralAudio::Make({"hum", ClipKind::Tone, 5.0f, 200.0f, 0.5f}));
    speaker.AddComponent<IndipendentSound>().delay = 1.0f;
    speaker.SetActive(true);
    EXPECT_FLOAT_EQ(source.volume(), IndipendentSound::kVolume);
    world.RunFor(0.5);
    EXPECT_FALSE(source.isPlaying());
    world.RunFor(0.7);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SceneSmallPartsTest, SpawnersMakeTheirTemplateAtItsOwnPoseAndSkipAnUnknownOne) {
    Templates::Register("Lamp Post", []() -> GameObject& {
        // The template sets its own position, so a spawner that moved the copy to its own place
        // would fail the check below.
        GameObject& post = GameObject::Create("Lamp Post");
        post.transform().SetPosition({4.0f, 0.0f, -2.0f});
        return post;
    });
    GameObject& holder = GameObject::Create("Spawner");
    holder.SetActive(false);
    holder.AddComponent<EnvironmentInstantiate>().InstantiatePrefab = "Lamp Post";
    holder.AddComponent<Environment::Test>()._objectToInstantiate = "Lamp Post";
    holder.SetActive(true);
    // Collects by tag to get several objects, then filters by name prefix, so a suffix on a copy's
    // name would not hide it from the count.
    std::vector<GameObject*> posts = GameObject::FindGameObjectsWithTag("Untagged");
    int made = 0;
    for (GameObject* object : posts)
        if (object->name.starts_with("Lamp Post")) {
            ++made;
            EXPECT_EQ(object->transform().position(), Vector3(4.0f, 0.0f, -2.0f));
        }
    EXPECT_EQ(made, 2) << "one when it wakes, one when it is enabled";
    GameObject& unknown = GameObject::Create("Unknown Spawner");
    unknown.SetActive(false);
    unknown.AddComponent<Environment::Test>()._objectToInstantiate = "No Such Template";
    unknown.SetActive(true);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "No Such Template"));
}

}  // namespace
