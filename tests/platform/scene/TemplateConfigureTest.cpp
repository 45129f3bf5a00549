/*
 * Follows a clone from template to waking and checks that a configure callback runs in between:
 * after the clone has its name and pose, before any Awake. Probes write each wake-up into a shared
 * journal, so an empty journal means nothing has woken. The Bullet component also copies its own
 * state during Awake and OnEnable, which lets tests see what was set by then. Failures are checked
 * through both ways of instantiating, by object and by name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using Journal = std::vector<std::string>;

// A bullet whose damage is chosen per shot: Awake reads what the clone was given.
class Bullet : public Probe {
public:
    using Probe::Probe;
    // The template's value. The fields after it start at zero or empty, so an unchanged one means
    // that its callback has not run.
    float damage = 16.0f;
    float damageSeenInAwake = 0.0f;
    float damageSeenInOnEnable = 0.0f;
    std::string nameSeenInAwake;
    Vector3 positionSeenInAwake;
    // The base call writes the journal entry, so leaving it out would hide this wake-up from the
    // tests.
    void Awake() override {
        Probe::Awake();
        damageSeenInAwake = damage;
        nameSeenInAwake = name();
        positionSeenInAwake = transform().position();
    }
    void OnEnable() override {
        Probe::OnEnable();
        damageSeenInOnEnable = damage;
    }
};

class TemplateConfigureTest : public ::testing::Test {
protected:
    // Declared before the world, so it outlives the objects whose probes were given it.
    Journal journal;
    TestWorld world;
    void SetUp() override {
        // The builder makes a root with one child, so the tests can also see that a child waits
        // for configure. Its return value is the template's root.
        Templates::Register("Bullet", [this]() -> GameObject& {
            auto& root = GameObject::Create("Bullet");
            root.AddComponent<Bullet>(journal, "bullet");
            auto& trail = GameObject::Create("Trail");
            trail.AddComponent<Probe>(journal, "trail");
            trail.transform().SetParent(&root.transform());
            return root;
        });
        SceneManager::RegisterScene("Empty", [] {});
        world.Boot("Empty");
    }
};

TEST_F(TemplateConfigureTest, AFieldSetInConfigureIsSeenInAwakeAndTheTemplateKeepsItsOwn) {
    Journal atConfigure;
    GameObject& clone = Instantiate(
        *Templates::Find("Bullet"), {1, 2, 3}, Quaternion::identity, nullptr, [&](GameObject& root) {
            // A copy taken inside the callback freezes the journal at that moment; it has entries
            // by the time Instantiate returns.
            atConfigure = journal;
            EXPECT_EQ(root.name, "Bullet(Clone)");
            EXPECT_EQ(root.transform().position(), Vector3(1, 2, 3)) << "configure sees the final pose";
            root.GetComponent<Bullet>()->damage = 9.0f;
        });
    EXPECT_TRUE(atConfigure.empty()) << "nothing of the clone woke before configure";
    const Bullet& bullet = *clone.GetComponent<Bullet>();
    EXPECT_EQ(bullet.damageSeenInAwake, 9.0f);
    EXPECT_EQ(bullet.damageSeenInOnEnable, 9.0f);
    EXPECT_EQ(bullet.nameSeenInAwake, "Bullet(Clone)");
    EXPECT_EQ(bullet.positionSeenInAwake, Vector3(1, 2, 3));
    // The root wakes and is enabled fully before its child. The list is exact, so it also shows
    // that the template itself never woke.
    EXPECT_EQ(journal, (Journal{"bullet.Awake", "bullet.OnEnable", "trail.Awake", "trail.OnEnable"}));

    // Instantiating by name returns a pointer that can be null, while the call above takes an
    // object and returns a reference.
    GameObject* plain = Instantiate("Bullet", {}, Quaternion::identity);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<Bullet>()->damageSeenInAwake, 16.0f)
        << "a clone made without configure has the template's value: configure never changes the template";
}

TEST_F(TemplateConfigureTest, ACloneMadeWhileASceneBuildsIsConfiguredBeforeTheSceneWakes) {
    float seen = 0.0f;
    SceneManager::RegisterScene("Range", [&] {
        GameObject* clone = Instantiate("Bullet", {}, Quaternion::identity, nullptr,
                                        [](GameObject& root) { root.GetComponent<Bullet>()->damage = 3.0f; });
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(journal.empty()) << "the scene's batch holds the clone's Awake";
        // Read while the scene is still being built, so it holds the initial zero; the 3 appears
        // only after the load has finished.
        seen = clone->GetComponent<Bullet>()->damageSeenInAwake;
    });
    ASSERT_TRUE(world.LoadScene("Range"));
    EXPECT_EQ(FindObjectOfType<Bullet>()->damageSeenInAwake, 3.0f);
    EXPECT_EQ(seen, 0.0f);
}

// What configure throws: a standard error or anything else.
class ThrowingConfigure : public TemplateConfigureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThrowingConfigure, DestroysTheCloneBeforeAnythingWakesAndReportsWhy) {
    const bool standard = GetParam();
    // An exception that is not a standard one carries no message, so a fixed text takes its place.
    const std::string cause = standard ? "no team for this ally" : "unknown exception";
    auto configure = [standard](GameObject&) {
        if (standard) throw std::runtime_error("no team for this ally");
        // An int, to get past handlers that catch standard exceptions only.
        throw 42;
    };
    try {
        // This form reports the failure by throwing, with the template's name and the cause in the
        // text. The form by name further down catches the same failure, logs it as an error and
        // returns null.
        Instantiate(*Templates::Find("Bullet"), {}, Quaternion::identity, nullptr, configure);
        ADD_FAILURE() << "the failure reaches the caller";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("template 'Bullet' failed to configure its clone: " + cause),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Instantiate("Bullet", {}, Quaternion::identity, nullptr, configure), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "failed to configure its clone: " + cause));
    // Frames are run so that a delayed wake-up or a pending destruction would have happened before
    // the checks.
    world.RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "nothing of a failed clone wakes";
    EXPECT_EQ(world.Find("Bullet(Clone)"), nullptr);
    EXPECT_EQ(world.Find("Trail"), nullptr);
    // True includes inactive objects, so a clone that was merely switched off would still be
    // found.
    EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_TRUE(Instantiate("Bullet", {}, Quaternion::identity)) << "the template still works";
}

// Runs the test twice, with false for the thrown int and true for the standard error.
INSTANTIATE_TEST_SUITE_P(StandardOrNot, ThrowingConfigure, ::testing::Bool());

}  // namespace
