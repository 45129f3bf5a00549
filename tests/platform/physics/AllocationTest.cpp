/*
 * Checks that physics queries and fixed steps stop touching the heap once their buffers have
 * grown. The tests hook the address sanitizer's allocator, and the hook adds to a global count
 * only while an AllocationCounter is alive. Both follow the same order: build a scene, run the
 * work once as warm-up, then create the counter and run the same work again. Without the sanitizer
 * there are no hooks and the tests skip themselves.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand with C linkage to match the symbol in the sanitizer runtime. Its result is zero
// when the hooks could not be installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

using namespace physics_test;

// Both globals are atomic because a hook runs on whichever thread allocates. They are shared by
// all counters, so only one counter may be alive at a time.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

#if defined(__SANITIZE_ADDRESS__)
// Runs inside the allocator, so it must not allocate itself. Allocations made while no counter is
// alive are let through uncounted.
void OnMalloc(const volatile void*, std::size_t) {
    if (counting) allocations++;
}
// Releasing memory is not counted, but the install call takes a pair of hooks.
void OnFree(const volatile void*) {}
#endif

// Counts every heap allocation made while it lives (needs the sanitizer build, which `make test` is).
class AllocationCounter {
public:
    // The count is cleared before counting starts, so nothing left from an earlier counter is
    // included.
    AllocationCounter() {
        allocations = 0;
        counting = true;
    }
    ~AllocationCounter() { counting = false; }
    int count() const { return allocations; }
};

TEST(PhysicsAllocationTest, HotQueriesAllocateNothingOnceBuffersHaveGrown) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    // A static local installs the hooks on the first run of this test only, so repeating the test
    // does not add them again.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    ASSERT_TRUE(installed);
    TestWorld world;
    Floor();
    for (int i = 0; i < 20; ++i) {
        StaticBox("Wall", Vector3(float(i) - 10, 1, 5), Vector3(0.5f, 2, 0.5f), i % 4);
        GameObject& bot = Place("Bot", Vector3(float(i) - 10, 1, 8));
        AddCapsule(bot, 0.4f, 1.8f);
        bot.AddComponent<Rigidbody>().SetIsKinematic(true);
    }
    Place("Terrain", Vector3(0, 0.01f, 0)).AddComponent<MeshCollider>().SetSharedMesh(UpFacingSquare(30));
    world.RunFrames(3);
    // Both lists live outside the lambda so that the capacity gained in the first pass is still
    // there in the measured one.
    std::vector<RaycastHit> hits;
    std::vector<Collider*> found;
    auto queries = [&] {
        RaycastHit hit;
        for (int i = 0; i < 50; ++i) {
            // The eye steps through x -10 to 9 in line with the walls and bots, then starts over,
            // so the 50 rounds meet varied results.
            const Vector3 eye(float(i % 20) - 10, 1.5f, 0);
            Physics::Raycast(eye, Vector3(0, -0.1f, 1), hit, 100.0f);
            Physics::Linecast(eye, eye + Vector3(0, 0, 10), hit);
            Physics::RaycastAll(eye, Vector3::forward, hits, 100.0f);
            Physics::SphereCast(eye, 0.3f, Vector3::forward, hit, 20.0f);
            Physics::CapsuleCast(eye, eye + Vector3::up, 0.3f, Vector3::down, hit, 5.0f);
            Physics::OverlapSphere(eye + Vector3(0, 0, 6), 3.0f, found);
            Physics::CheckCapsule(eye, eye + Vector3::up, 0.4f);
        }
    };
    queries();  // buffers grow to their need
    AllocationCounter counter;
    queries();
    EXPECT_EQ(counter.count(), 0);
    // Zero allocations would prove little if the queries found nothing, so the last results must
    // hold something.
    EXPECT_FALSE(hits.empty());
    EXPECT_FALSE(found.empty());
#endif
}

TEST(PhysicsAllocationTest, FixedStepsOfTouchingBodiesAllocateNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    ASSERT_TRUE(installed);
    TestWorld world;
    Floor();
    // The zone spans 20 m and covers all crates and walkers, so the steps handle trigger pairs as
    // well as solid contacts.
    StaticBox("Zone", Vector3(0, 1, 0), Vector3(20, 2, 20)).SetIsTrigger(true);
    const PhysicMaterial ice{0.0f, 0.0f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average};
    std::vector<Rigidbody*> sliders;
    for (int i = 0; i < 10; ++i) {
        // Crates are 1 m wide and 1.5 m apart, and the walkers stand 4 m away in z, so bodies rest
        // on the floor without touching one another.
        GameObject& crate = Place("Crate", Vector3(float(i) * 1.5f - 7, 0.5f, 0));
        AddBox(crate, Vector3(1, 1, 1)).SetMaterial(ice);
        sliders.push_back(&crate.AddComponent<Rigidbody>());
        GameObject& walker = Place("Walker", Vector3(float(i) * 1.5f - 7, 1, 4));
        AddCapsule(walker, 0.4f, 2.0f);
        auto& body = walker.AddComponent<Rigidbody>();
        body.SetFreezeRotation(true);
        body.SetDrag(1.0f);
    }
    world.RunFrames(30);
    auto push = [&] {
        for (Rigidbody* body : sliders)
            body->SetVelocity(Vector3(0, 0, 0.5f));
    };
    // Warm-up: the contacts of the motion exist, and the library's search trees have grown their stacks.
    push();
    world.RunFrames(30);
    // The measured part repeats the warm-up exactly, with the same push and the same number of
    // frames, so any growth it needed has already happened.
    AllocationCounter counter;
    push();
    world.RunFrames(30);
    EXPECT_EQ(counter.count(), 0);
#endif
}

}  // namespace
