/*
 * Checks the triggers that reveal hidden characters and the chained triggers that send a character
 * on to a goal. The triggers are wired up by hand, a frame lets them hide what has to wait, and
 * then their collision callbacks are called directly with a chosen collider, so nobody has to walk
 * into them.
 */
#include "kit/MonsterTrigger.h"
#include "kit/MoveTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class TriggersTest : public KitTestWorld {
protected:
    void SetUp() override { Load(); }
    Collider& PlayerCollider() { return *player->GetComponent<Collider>(); }
};

TEST_F(TriggersTest, HiddenCharactersAppearWhenThePlayerWalksInOrASceneEventAsks) {
    AI& first = Dummy({2.0f, 0.0f, 6.0f});
    AI& second = Dummy({-2.0f, 0.0f, 6.0f});
    GameObject& zone = GameObject::Create("Monster Trigger");
    auto& trigger = zone.AddComponent<MonsterTrigger>();
    // The lists are filled before the first frame runs, because by the end of it the listed
    // characters must be hidden.
    trigger.npcsToTrigger = {&first.gameObject()};
    auto& trap = GameObject::Create("Item Trap").AddComponent<MonsterItemTrap>();
    trap.npcsToTrigger = {&second.gameObject()};
    world.RunFrames(1);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    GameObject& stranger = GameObject::Create("Crate");
    trigger.OnTriggerEnter(stranger.AddComponent<BoxCollider>());
    EXPECT_FALSE(first.gameObject().activeSelf()) << "only the player sets it off";
    trigger.OnTriggerEnter(PlayerCollider());
    world.RunFrames(1);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(FindObjectOfType<MonsterTrigger>(), nullptr) << "the trigger goes";
    // The trap is reached by method name, the way a scene event calls it, and needs no collider.
    trap.gameObject().SendMessage("ActivateObject");
    EXPECT_TRUE(second.gameObject().activeSelf());
}

TEST_F(TriggersTest, AMoveTriggerSendsItsCharacterOnAndShowsTheNextLinkOnce) {
    AI& leader = Dummy({0.0f, 0.0f, 2.0f});
    GameObject& goal = GameObject::Create("Goal");
    goal.transform().SetPosition({6.0f, 0.0f, 8.0f});
    GameObject& firstObject = GameObject::Create("Move Trigger 1");
    auto& first = firstObject.AddComponent<MoveTrigger>();
    GameObject& nextObject = GameObject::Create("Move Trigger 2");
    auto& next = nextObject.AddComponent<MoveTrigger>();
    first.isStartingTrigger = true;
    // Both links share one leader and one goal, so only `nextMoveTrigger` sets their order.
    first.npcToMove = next.npcToMove = &leader;
    first.movePosition = next.movePosition = &goal.transform();
    first.runToGoal = true;
    first.nextMoveTrigger = &next;
    world.RunFrames(1);
    EXPECT_TRUE(leader.leadPlayer);
    EXPECT_FALSE(leader.followOnUse);
    EXPECT_FALSE(nextObject.activeSelf()) << "later links wait hidden";
    first.OnTriggerStay(PlayerCollider());
    EXPECT_EQ(leader.startPosition, goal.transform().position());
    EXPECT_TRUE(leader.orderedMove);
    EXPECT_TRUE(leader.followed);
    EXPECT_TRUE(nextObject.activeSelf());
    // Zero serves as a marker: a second order from the same trigger would overwrite it with the
    // goal's position.
    leader.startPosition = Vector3::zero;
    first.OnTriggerStay(PlayerCollider());
    EXPECT_EQ(leader.startPosition, Vector3::zero) << "once";
    // The leader has no walker to take it there, so it is put on the goal by hand, and the
    // following frames notice the arrival.
    leader.transform().SetPosition(goal.transform().position());
    world.RunFrames(2);
    EXPECT_FALSE(leader.followed) << "there it turns to the player";
    EXPECT_FALSE(firstObject.activeSelf());
}

}  // namespace
