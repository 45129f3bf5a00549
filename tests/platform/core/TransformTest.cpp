/*
 * Compares the world poses that transforms report with poses worked out afresh from the local
 * values, after many kinds of change to a tree. The Chain functions walk the parents on each call
 * and keep nothing, so a stale value held by a transform shows up as a difference. Change stamps
 * are checked in both directions: they must move for the changed subtrees and stay put for all
 * other nodes. Further tests cover re-parenting, world setters and their inverses, and destroyed
 * children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kTolerance = 1e-4f;
constexpr int kChainDepth = 8;

// The world pose worked out from the local poses alone, one parent at a time, as a check on what the
// transforms keep between reads.
Vector3 ChainPoint(const Transform* t, Vector3 point) {
    // Each step scales the point, turns it, then moves it into the space of the next parent;
    // another order would give a different point. A null transform returns the point as it is, so
    // a root's local position is already its world position.
    for (; t; t = t->parent())
        point = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), point);
    return point;
}

Quaternion ChainRotation(const Transform& t) {
    // The parent's rotation stands on the left, since the local one applies first.
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

Vector3 ChainScale(const Transform& t) {
    // Scales are multiplied axis by axis without regard to the rotations between them, which is
    // also what lossyScale is expected to report.
    return t.parent() ? Vector3::Scale(ChainScale(*t.parent()), t.localScale()) : t.localScale();
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, const std::string& what) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored and only its size must be 1.
    EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, kTolerance) << what;
}

class TransformTest : public ::testing::Test {
protected:
    TestWorld world;
    // Plain pointers that own nothing; they dangle once their objects are destroyed, so the map
    // has to be cleared before a new tree is built.
    std::map<std::string, Transform*> nodes;

    void SetUp() override {
        SceneManager::RegisterScene("Transforms", [] {});
        world.Boot("Transforms");
    }

    Transform& Node(const std::string& name, Transform* parent, const Vector3& position,
                    const Vector3& euler = Vector3(0, 0, 0), const Vector3& scale = Vector3(1, 1, 1)) {
        Transform& t = GameObject::Create(name).transform();
        // The parent is set before the pose, so position, euler angles and scale are all meant in
        // the parent's space.
        if (parent) t.SetParent(parent, false);
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
        nodes[name] = &t;
        return t;
    }

    // root ─ a (turned, stretched) ─ a1 ─ chain0 … chain7
    //      │                       └ a2
    //      └ b ─ b1
    void BuildTree() {
        Transform& root = Node("root", nullptr, {1, 2, 3}, {0, 30, 0});
        Transform& a = Node("a", &root, {2, 0, 0}, {10, 0, 45}, {2, 1, 0.5f});
        Transform& a1 = Node("a1", &a, {0, 1, 0}, {0, 0, 20});
        Node("a2", &a, {0, 0, 1}, {5, 5, 5}, {1, 3, 1});
        Transform& b = Node("b", &root, {-3, 0, 0}, {0, -60, 0}, {1.5f, 1.5f, 1.5f});
        Node("b1", &b, {0, 2, 0});
        // Each link becomes the parent of the next, and each has its own offset and turn: chain4,
        // for example, sits at (0.3, 0.2, 0.4), turned by (28, 11, 3).
        Transform* parent = &a1;
        for (int i = 0; i < kChainDepth; ++i)
            parent = &Node("chain" + std::to_string(i), parent, {0.3f, 0.2f, 0.1f * float(i)},
                           {7.0f * float(i), 11, 3}, {1.1f, 0.9f, 1.0f});
    }

    std::set<std::string> Subtree(const std::string& name) {
        std::set<std::string> names;
        // The named node has to be in its own set, since its stamp moves too: for the leaf chain7
        // the set is chain7 alone. This relies on IsChildOf being true for a transform and itself.
        for (auto& [key, t] : nodes)
            if (t->IsChildOf(*nodes[name])) names.insert(key);
        return names;
    }

    void ExpectEveryPoseMatchesTheChain(const std::string& when) {
        for (auto& [name, t] : nodes) {
            const std::string what = name + " after " + when;
            ExpectNear(t->position(), ChainPoint(t->parent(), t->localPosition()), what);
            ExpectSameRotation(t->rotation(), ChainRotation(*t), what);
            ExpectNear(t->lossyScale(), ChainScale(*t), what);
            ExpectNear(t->TransformPoint({1, -2, 0.5f}), ChainPoint(t, {1, -2, 0.5f}), what);
            // A vector has no place, so the difference of two transformed points is taken, which
            // cancels every translation and leaves rotation and scale.
            ExpectNear(t->TransformVector({0, 1, 2}), ChainPoint(t, {0, 1, 2}) - ChainPoint(t, {0, 0, 0}),
                       what);
            ExpectNear(t->forward(), ChainRotation(*t) * Vector3(0, 0, 1), what);
        }
    }
};

struct Change {
    std::string name;
    std::function<void(std::map<std::string, Transform*>&)> apply;
    // The transforms whose world pose may have changed.
    std::vector<std::string> movedSubtrees;
};

TEST_F(TransformTest, WorldPosesFollowEveryChangeAndOnlyChangedStampsMove) {
    // Each entry names the change, applies it, and lists the tops of the subtrees whose stamps
    // must move. Detaching the children of a moves a1 with its eight links and a2, ten nodes,
    // while root, a, b and b1 stay. Re-parenting with the world pose kept still counts as a
    // change.
    const std::vector<Change> changes{
        {"moving the root",
         [](auto& n) {
             n["root"]->SetLocalPosition({4, 0, -1});
         },
         {"root"}},
        {"turning a parent", [](auto& n) { n["a"]->SetLocalRotation(Quaternion::Euler(0, 90, 30)); }, {"a"}},
        {"scaling a parent",
         [](auto& n) {
             n["a"]->SetLocalScale({0.5f, 2, 3});
         },
         {"a"}},
        {"moving the middle of a deep chain",
         [](auto& n) {
             n["chain3"]->SetLocalPosition({1, 1, 1});
         },
         {"chain3"}},
        {"setting a deep leaf's world position",
         [](auto& n) {
             n["chain7"]->SetPosition({5, 5, 5});
         },
         {"chain7"}},
        {"re-parenting, keeping the local pose", [](auto& n) { n["a1"]->SetParent(n["b1"], false); }, {"a1"}},
        {"re-parenting, keeping the world pose", [](auto& n) { n["a1"]->SetParent(n["b1"], true); }, {"a1"}},
        {"making a child a root object", [](auto& n) { n["chain2"]->SetParent(nullptr, false); }, {"chain2"}},
        {"detaching every child", [](auto& n) { n["a"]->DetachChildren(); }, {"a1", "a2"}},
        {"turning a parent in its own axes", [](auto& n) { n["a"]->Rotate(Vector3(0, 15, 0)); }, {"a"}},
        {"moving a parent, reading it, moving it again",
         [](auto& n) {
             // The read in between makes the transform work out its pose, so the second move must
             // mark that pose out of date again.
             n["a"]->SetLocalPosition({0, 0, 9});
             (void)n["a"]->position();
             n["a"]->SetLocalPosition({0, 3, 9});
         },
         {"a"}},
        {"moving a parent and then its child unread",
         [](auto& n) {
             // Nothing is read between the two changes, so chain0 is changed while the move of its
             // parent is still unread.
             n["a1"]->SetLocalPosition({0, 4, 0});
             n["chain0"]->SetLocalRotation(Quaternion::Euler(40, 0, 0));
         },
         {"a1"}},
    };
    for (const Change& change : changes) {
        nodes.clear();
        BuildTree();
        std::map<std::string, std::uint64_t> before;
        for (auto& [name, t] : nodes)
            before[name] = t->changeStamp();
        // Besides checking the start, this reads every pose, so a value kept from here and not
        // renewed after the change is caught below. It comes after the stamps were noted, so a
        // read that moved a stamp would show as well.
        ExpectEveryPoseMatchesTheChain("building");
        std::set<std::string> moved;
        for (const std::string& root : change.movedSubtrees)
            moved.merge(Subtree(root));

        change.apply(nodes);

        ExpectEveryPoseMatchesTheChain(change.name);
        for (auto& [name, t] : nodes)
            EXPECT_EQ(t->changeStamp() != before[name], moved.contains(name))
                << name << " after " << change.name;
        // Every node is destroyed by itself, because a change may have turned some into roots that
        // would not go with the old one. The frame below lets this take effect before the next
        // tree is built.
        for (auto& [name, t] : nodes)
            GameObject::Destroy(&t->gameObject());
        world.RunFrames(1);
    }
}

TEST_F(TransformTest, ReadingDoesNotMoveTheStampAndEveryLaterChangeDoes) {
    Transform& parent = Node("parent", nullptr, {0, 0, 0});
    Transform& child = Node("child", &parent, {1, 0, 0});
    const std::uint64_t first = child.changeStamp();
    (void)child.position();
    (void)parent.rotation();
    EXPECT_EQ(child.changeStamp(), first);
    // Only the parent is changed, yet the child's stamp must move, because its world pose depends
    // on the parent.
    parent.SetLocalPosition({0, 1, 0});
    const std::uint64_t second = child.changeStamp();
    EXPECT_NE(second, first);
    parent.SetLocalPosition({0, 2, 0});
    EXPECT_NE(child.changeStamp(), second) << "a second move after the stamp was read shows too";
    ExpectNear(child.position(), {1, 2, 0}, "child");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = Node("parent", nullptr, {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform& kept = Node("kept", nullptr, {1, 2, 3}, {0, 45, 0}, {4, 4, 4});
    Transform& local = Node("local", nullptr, {1, 2, 3});
    // To stay in place, kept must take on a local position of (-1.5, 1, -4.5), a turn of -45
    // degrees and a scale of 2. The parent's scale is uniform, so the world scale can be kept
    // exactly.
    kept.SetParent(&parent, true);
    local.SetParent(&parent, false);
    ExpectNear(kept.position(), {1, 2, 3}, "kept world position");
    ExpectSameRotation(kept.rotation(), Quaternion::Euler(0, 45, 0), "kept world rotation");
    ExpectNear(kept.lossyScale(), {4, 4, 4}, "kept world scale");
    ExpectNear(local.localPosition(), {1, 2, 3}, "local pose kept");
    // The same local numbers now mean another place: (1, 2, 3) doubled is (2, 4, 6), turned by 90
    // degrees is (6, 4, -2), and moved by the parent is (16, 4, -2).
    ExpectNear(local.position(), ChainPoint(&parent, {1, 2, 3}), "local under the parent");
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Transform& parent = Node("parent", nullptr, {0, 0, 0});
    Transform& child = Node("child", &parent, {1, 0, 0});
    // This would close a loop of parents, and a walk up the tree such as ChainPoint would never
    // end. The refusal must leave both existing links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "under its own child"));
}

TEST_F(TransformTest, WorldSettersAndInversesRoundTripUnderTurnedStretchedParents) {
    BuildTree();
    Transform& leaf = *nodes["chain7"];
    // The setter has to turn a world position into a local one through all the turned and unevenly
    // scaled parents above the leaf.
    leaf.SetPosition({3, -1, 2});
    ExpectNear(leaf.position(), {3, -1, 2}, "world position set");
    leaf.SetRotation(Quaternion::Euler(10, 20, 30));
    ExpectSameRotation(leaf.rotation(), Quaternion::Euler(10, 20, 30), "world rotation set");
    const Vector3 point(0.5f, 7, -2);
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(point)), point, "point round trip");
    ExpectNear(leaf.InverseTransformDirection(leaf.TransformDirection(point)), point, "direction round trip");
    leaf.LookAt(Vector3(0, 0, 0));
    // Turning does not move the leaf, so it still stands at (3, -1, 2) and must face along (-3, 1,
    // -2), normalized.
    ExpectNear(leaf.forward(), (Vector3(0, 0, 0) - leaf.position()).normalized(), "looking at the origin");
}

TEST_F(TransformTest, ADestroyedChildLeavesItsParent) {
    Transform& parent = Node("parent", nullptr, {5, 0, 0});
    Transform& child = Node("child", &parent, {1, 0, 0});
    ExpectNear(child.position(), {6, 0, 0}, "child before");
    GameObject::Destroy(&child.gameObject());
    // The child is taken out of its parent's list once the frame has carried out the destroy;
    // child must not be used after this.
    world.RunFrames(1);
    EXPECT_EQ(parent.childCount(), 0);
}

}  // namespace
