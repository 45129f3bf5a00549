/*
 * Times ray casts, fixed steps and transform syncs in levels built from simple colliders. Each
 * benchmark passes a build function to Bench, which resets static state, boots an engine on that
 * scene and runs one step before the timed loop begins. Random is one shared generator, so rays
 * drawn after a level is built depend on the numbers the builder has already taken from it.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"

namespace {

// Makes a collider with no Rigidbody, which physics treats as static. The reference lets callers
// turn the box or give it a material afterwards.
GameObject& Box(const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject& object = GameObject::Create("Box");
    object.layer = layer;
    object.transform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

// A level of a bot match: a 120 m floor, outer walls and about 300 crates, walls and pillars.
void BuildLevel() {
    // A slab 1 m thick centred at -0.5 has its top face at y 0, the ground height for everything
    // else.
    Box(Vector3(0, -0.5f, 0), Vector3(120, 1, 120));
    // Each pass adds one wall across x and one across z. Centred at 4 and 8 m high, they stand on
    // the floor.
    for (float side : {-60.0f, 60.0f}) {
        Box(Vector3(side, 4, 0), Vector3(1, 8, 120));
        Box(Vector3(0, 4, side), Vector3(120, 8, 1));
    }
    // The fixed seed gives the same crates on every run of one build, so timings can be compared.
    Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        const Vector3 size(Random::Range(0.5f, 6.0f), Random::Range(0.5f, 5.0f), Random::Range(0.5f, 6.0f));
        // Half the height as the centre rests the crate on the floor: one 3 m high is centred at y
        // 1.5.
        GameObject& box =
            Box(Vector3(Random::Range(-55.0f, 55.0f), size.y * 0.5f, Random::Range(-55.0f, 55.0f)), size);
        // Turning about the vertical axis keeps the base on the floor while taking the box off the
        // world axes.
        box.transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
    }
}

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// Draws rays at eye height that look roughly level. The directions are not of unit length; the
// reach of a ray is given separately in the Raycast call.
std::vector<Ray> EyeRays(int count) {
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const Vector3 eye(Random::Range(-50.0f, 50.0f), Random::Range(1.0f, 2.0f),
                          Random::Range(-50.0f, 50.0f));
        const Vector3 look(Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.1f),
                           Random::Range(-1.0f, 1.0f));
        rays.push_back({eye, look});
    }
    return rays;
}

class Bench {
public:
    // Runs the build function inside Boot, so locals that it captures by reference need only
    // outlive this constructor. The closing step keeps the work of the first step out of the
    // timings.
    explicit Bench(std::function<void()> build) {
        StaticReset::ResetAll();
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene("PhysicsBench", std::move(build));
        engine->Boot("PhysicsBench");
        engine->Step(Time::fixedDeltaTime);
    }
    // Destroys the engine by hand, because as a member it would otherwise go only after this body,
    // and its objects would then be torn down after the static state had been reset.
    ~Bench() {
        engine.reset();
        StaticReset::ResetAll();
    }
    Engine& run() { return *engine; }

private:
    std::unique_ptr<Engine> engine;
};

// One weapon or sight-line ray of 100 m in a level of about 300 static boxes.
void BM_RaycastStaticLevel(benchmark::State& state) {
    Bench bench(BuildLevel);
    // Drawn after the level is built, so they follow from its seed, and before the loop, so that
    // making them is not timed.
    const std::vector<Ray> rays = EyeRays(1024);
    RaycastHit hit;
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        // The mask wraps the index, 1024 becoming 0 again. It works because the ray count is a
        // power of two; change both together.
        const Ray& ray = rays[next++ & 1023];
        hits += Physics::Raycast(ray.origin, ray.direction, hit, 100.0f) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel("306 static boxes, 100 m rays");
}
BENCHMARK(BM_RaycastStaticLevel);

// Moves the bots each fixed step, as their motors do.
class Patrol : public Behaviour {
public:
    // Not owned: the pointers lead to components of the bots' game objects and are filled in by
    // the scene's builder.
    std::vector<Rigidbody*> bots;
    float phase = 0.0f;
    void FixedUpdate() override {
        phase += Time::fixedDeltaTime;
        for (std::size_t i = 0; i < bots.size(); ++i) {
            // Bots stand 0.314 radians apart, so 20 of them span about one full turn, and all turn
            // at half a radian a second. Adding i to z shifts each circle: that of bot 19 is
            // centred at z 19, so the group covers about -20 to 39.
            const float angle = phase * 0.5f + float(i) * 0.314f;
            bots[i]->MovePosition(Vector3(std::cos(angle) * 20.0f, 1.0f, std::sin(angle) * 20.0f + float(i)));
        }
    }
};

// A sight-line ray between bots: 20 moving capsules on a floor.
void BM_RaycastMovingCapsules(benchmark::State& state) {
    // Declared before the bench because the builder, run by its constructor, stores the component
    // here.
    Patrol* patrol = nullptr;
    Bench bench([&] {
        Box(Vector3(0, -0.5f, 0), Vector3(120, 1, 120));
        patrol = &GameObject::Create("Patrol").AddComponent<Patrol>();
        for (int i = 0; i < 20; ++i) {
            GameObject& bot = GameObject::Create("Bot");
            bot.layer = 13;
            bot.transform().SetPosition(Vector3(float(i) * 2.0f - 20.0f, 1, 0));
            auto& capsule = bot.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.4f);
            capsule.SetHeight(1.8f);
            auto& body = bot.AddComponent<Rigidbody>();
            // Kinematic bodies follow MovePosition and are not pushed by gravity or contacts.
            body.SetIsKinematic(true);
            patrol->bots.push_back(&body);
        }
    });
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        // Both ends are drawn from the area the bots circle in, so that many rays pass near a
        // capsule.
        const Vector3 eye(Random::Range(-20.0f, 20.0f), 1.6f, Random::Range(-20.0f, 40.0f));
        const Vector3 target(Random::Range(-20.0f, 20.0f), 1.2f, Random::Range(-20.0f, 40.0f));
        rays.push_back({eye, target - eye});
    }
    RaycastHit hit;
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        // Steps the world before ray 0 and then once every 256 rays, with the clock stopped, so
        // the casts meet changing poses but the step itself is not counted.
        if ((next & 255) == 0) {
            state.PauseTiming();
            bench.run().Step(Time::fixedDeltaTime);
            state.ResumeTiming();
        }
        const Ray& ray = rays[next++ & 1023];
        // Only layer 13, the bots' layer, is tested; the floor is on layer 0 and cannot be hit.
        hits += Physics::Raycast(ray.origin, ray.direction, hit, 60.0f, LayerMask::Of(13)) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel("20 kinematic capsules, moved each step");
}
BENCHMARK(BM_RaycastMovingCapsules);

// One fixed step (sync, simulation, write-back, callbacks) with 50 bodies always on the move: boxes and
// balls bouncing without loss in a closed room with no gravity, plus the static level around them.
void BM_FixedStep50Bodies(benchmark::State& state) {
    Bench bench([] {
        BuildLevel();
        // Set in the builder, which runs after the constructor's ResetAll.
        Physics::gravity = Vector3::zero;
        // Walls and bodies share this material, so combining two equal values by minimum or
        // maximum leaves them as they are.
        const PhysicMaterial bouncy{0.0f, 1.0f, PhysicMaterialCombine::Minimum,
                                    PhysicMaterialCombine::Maximum};
        // The room's centre is 20 m up, so its lowest wall, at about 13.5, clears the 8 m outer
        // walls and the crates.
        const Vector3 room(0, 20, 0);
        for (const Vector3& wall : {Vector3(6, 0, 0), Vector3(-6, 0, 0), Vector3(0, 6, 0), Vector3(0, -6, 0),
                                    Vector3(0, 0, 6), Vector3(0, 0, -6)}) {
            // A wall is 1 m thick along the axis it is shifted on and 12 m along the others: the
            // one at (6, 0, 0) measures 1 by 12 by 12.
            const Vector3 size(wall.x != 0 ? 1.0f : 12.0f, wall.y != 0 ? 1.0f : 12.0f,
                               wall.z != 0 ? 1.0f : 12.0f);
            Box(room + wall, size).GetComponent<BoxCollider>()->SetMaterial(bouncy);
        }
        for (int i = 0; i < 50; ++i) {
            GameObject& object = GameObject::Create("Body");
            // Lays the bodies out in two layers of 5 by 5, each at its own place. Body 37 gets
            // column 2, row 2 and layer 1, which is (0, 0, 2) from the room's centre.
            object.transform().SetPosition(
                room + Vector3(float(i % 5) * 2 - 4, float(i / 5 % 5) * 2 - 4, float(i / 25) * 4 - 2));
            Collider* collider = nullptr;
            if (i % 2)
                collider = &object.AddComponent<SphereCollider>();
            else
                collider = &object.AddComponent<BoxCollider>();
            collider->SetMaterial(bouncy);
            auto& body = object.AddComponent<Rigidbody>();
            body.SetVelocity(
                Vector3(Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)));
        }
    });
    for (auto _ : state)
        bench.run().Step(Time::fixedDeltaTime);
    // Counted after timing, so the label shows whether the bodies really stayed in motion.
    int awake = 0;
    for (Rigidbody* body : FindObjectsOfType<Rigidbody>())
        awake += body->IsSleeping() ? 0 : 1;
    state.SetLabel(std::to_string(awake) + " bodies awake at the end, 306 static boxes");
}
BENCHMARK(BM_FixedStep50Bodies);

// One fixed step of a large level: 3,000 static boxes that never move and 10 bodies falling onto the
// floor (they come to rest), the case where the per-step transform check of static colliders shows.
void BM_FixedStep3000StaticColliders(benchmark::State& state) {
    Bench bench([] {
        Box(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
        Random::InitState(11);
        // Starts at 1 because the floor is the first of the 3000 boxes.
        for (int i = 1; i < 3000; ++i) {
            GameObject& box =
                Box(Vector3(Random::Range(-190.0f, 190.0f), 0.5f, Random::Range(-190.0f, 190.0f)),
                    Vector3(1, 1, 1));
            box.transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& object = GameObject::Create("Body");
            // The boxes are scattered no farther than z 190, so at 195 the bodies fall onto bare
            // floor, which ends at 200.
            object.transform().SetPosition(Vector3(float(i) * 3.0f, 3.0f, 195.0f));
            object.AddComponent<SphereCollider>();
            object.AddComponent<Rigidbody>();
        }
    });
    for (auto _ : state)
        bench.run().Step(Time::fixedDeltaTime);
    state.SetLabel("3000 static boxes, 10 bodies");
}
BENCHMARK(BM_FixedStep3000StaticColliders)->Unit(benchmark::kMicrosecond);

// Physics::SyncTransforms over the same level when nothing moved: the sync cost alone.
void BM_SyncTransforms3000StaticColliders(benchmark::State& state) {
    Bench bench([] {
        Random::InitState(11);
        for (int i = 0; i < 3000; ++i)
            Box(Vector3(Random::Range(-190.0f, 190.0f), 0.5f, Random::Range(-190.0f, 190.0f)),
                Vector3(1, 1, 1));
    });
    // The step in Bench has already taken in the new boxes, so these calls find nothing changed.
    for (auto _ : state)
        Physics::SyncTransforms();
    state.SetLabel("3000 static boxes, nothing moved");
}
BENCHMARK(BM_SyncTransforms3000StaticColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
