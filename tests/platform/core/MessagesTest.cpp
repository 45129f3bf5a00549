/*
 * Checks that SendMessage and BroadcastMessage find a method by its name, convert the argument and
 * report what cannot be delivered. The two receiver classes list their callable methods in static
 * tables, the derived one chained to its base's, and record each call in plain fields. The fixture
 * boots a scene with one such receiver; the tests send to its object and read the fields and the
 * log.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

class Target : public Behaviour {
public:
    float damage = 0;
    int hits = 0;
    std::string said;
    void ApplyDamage(float amount) { damage += amount; }
    void Hit() { ++hits; }
    void Say(const std::string& text) { said = text; }
    const MessageTable& Messages() const override {
        // Built on the first call and shared by all instances. The base's table is asked for by
        // qualified name, which is a non-virtual call; a plain Messages() would come back into
        // this override.
        static const MessageTable table(Behaviour::Messages(),
                                        {
                                            MessageEntry::Of("ApplyDamage", &Target::ApplyDamage),
                                            MessageEntry::Of("Hit", &Target::Hit),
                                            MessageEntry::Of("Say", &Target::Say),
                                        });
        return table;
    }
};

// Inherits its base's table and adds one of its own.
class ArmouredTarget : public Target {
public:
    int blocks = 0;
    void Block() { ++blocks; }
    const MessageTable& Messages() const override {
        static const MessageTable table(Target::Messages(),
                                        {MessageEntry::Of("Block", &ArmouredTarget::Block)});
        return table;
    }
};

class MessagesTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* object = nullptr;
    ArmouredTarget* target = nullptr;
    void SetUp() override {
        // The build function fills object and target while Boot runs, so both are set before a
        // test body begins.
        SceneManager::RegisterScene("Messages", [this] {
            object = &GameObject::Create("Soldier");
            target = &object->AddComponent<ArmouredTarget>();
        });
        world.Boot("Messages");
    }
};

TEST_F(MessagesTest, ArgumentsReachTheMethodWithNumbersConverted) {
    object->SendMessage("ApplyDamage", 10.0f);
    object->SendMessage("ApplyDamage", 5);
    object->SendMessage("ApplyDamage", 2.5);
    // The int and the double are converted to the float parameter: 10 + 5 + 2.5 = 17.5.
    EXPECT_FLOAT_EQ(target->damage, 17.5f);
    object->SendMessage("Say", std::string("hello"));
    EXPECT_EQ(target->said, "hello");
    object->SendMessage("Hit", 3);  // a method without a parameter ignores the argument
    EXPECT_EQ(target->hits, 1);
}

TEST_F(MessagesTest, TextReachesAStringParameterAsALiteralAStringOrAView) {
    struct Case {
        MessageArg arg;
        const char* expected;
    };
    const Case cases[] = {
        {"literal", "literal"}, {std::string("string"), "string"}, {std::string_view("view"), "view"}};
    for (const Case& c : cases) {
        object->SendMessage("Say", c.arg);
        EXPECT_EQ(target->said, c.expected);
    }
    // Has to come before the null case below, which puts this very text into the log.
    EXPECT_FALSE(world.Logged(LogLevel::Error, "wrong type"));
    // The cast makes this a text argument that happens to be null, not a bare nullptr.
    object->SendMessage("Say", static_cast<const char*>(nullptr));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "wrong type")) << "a null text is refused, not read";
}

TEST_F(MessagesTest, ADerivedClassReachesItsOwnAndItsBasesMethods) {
    object->SendMessage("Block");
    // Hit is not among ArmouredTarget's own entries; it is found through the table of Target.
    object->SendMessage("Hit");
    EXPECT_EQ(target->blocks, 1);
    EXPECT_EQ(target->hits, 1);
}

TEST_F(MessagesTest, MissingReceiversAndWrongArgumentsAreReportedOnlyWhereAsked) {
    // The silent form goes first, since the plain call after it does put Fly into the log.
    object->SendMessage("Fly", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(world.Logged(LogLevel::Error, "Fly"));
    object->SendMessage("Fly");
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Fly has no receiver"));
    object->SendMessage("Say", 3);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "wrong type"));
    // A number is not turned into text: the method is not called and the field keeps its initial
    // value.
    EXPECT_EQ(target->said, "");
}

TEST_F(MessagesTest, AnInactiveObjectReceivesNothing) {
    object->SetActive(false);
    object->SendMessage("Hit", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(target->hits, 0);
}

TEST_F(MessagesTest, BroadcastReachesActiveChildren) {
    auto& child = GameObject::Create("Child");
    auto& childTarget = child.AddComponent<Target>();
    child.transform().SetParent(&object->transform());
    auto& hiddenChild = GameObject::Create("Hidden");
    auto& hiddenTarget = hiddenChild.AddComponent<Target>();
    hiddenChild.transform().SetParent(&object->transform());
    // Inactive by its own flag under an active parent, so the broadcast has to check the child
    // itself.
    hiddenChild.SetActive(false);
    object->BroadcastMessage("Hit");
    // The broadcast includes the object it is sent to, not just its children.
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(childTarget.hits, 1);
    EXPECT_EQ(hiddenTarget.hits, 0);
}

}  // namespace
