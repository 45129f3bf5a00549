/*
 * Drives WeaponEffects through whole hits: a test puts up a tagged block, casts a ray at it, hands
 * the hit to the effects and reads back the voices, particles and marks. Impacts, marks and
 * tracers are first tried by themselves and then together through ShotImpact. Marks come from a
 * pooled ring whose holders are parented to whatever was hit and return to the pool later, so slot
 * numbers follow the order of the hits. Build has to run before a test touches the effects or the
 * pool. Several tests switch a block off again so that the next ray reaches the block behind it.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/effects/SurfaceRules.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/player/weapons/effects/EffectsFixture.h"

namespace {

using SoundList = std::vector<AudioClipRef> WeaponEffects::*;
using ImpactSlot = Ref<GameObject> WeaponEffects::*;

// Uses the default ring size. Tests that need a small ring derive from EffectsFixture directly and
// pass the size to Build themselves.
class WeaponEffectsTest : public EffectsFixture {
protected:
    void SetUp() override {
        Build();
        // Every list its own clip, so the sound played names the list it came from.
        for (SoundList list : kAllLists)
            (effects->*list) = {AudioClip::Create("clip", 800, 1, 8000)};
    }

    // Water and glass have no melee list here; a blade on them is expected to play the shot list.
    static constexpr SoundList kAllLists[] = {
        &WeaponEffects::defaultImpactSounds,    &WeaponEffects::metalImpactSounds,
        &WeaponEffects::woodImpactSounds,       &WeaponEffects::waterImpactSounds,
        &WeaponEffects::glassImpactSounds,      &WeaponEffects::fleshImpactSounds,
        &WeaponEffects::stoneImpactSounds,      &WeaponEffects::defaultImpactSoundsMelee,
        &WeaponEffects::metalImpactSoundsMelee, &WeaponEffects::woodImpactSoundsMelee,
        &WeaponEffects::fleshImpactSoundsMelee, &WeaponEffects::stoneImpactSoundsMelee};

    // Defaults to a shot by the player. The two flags sit between the point and the normal in the
    // real call, which is easy to get wrong by hand.
    void Impact(const RaycastHit& hit, bool npc = false, bool melee = false) {
        effects->ImpactEffects(hit.collider, hit.point, npc, melee, hit.normal);
    }
    // The newest voice is the last one, so an impact must have sounded before this is called.
    float LastVolume() const { return Voices().back().voice.volume; }
    // Gives the pooled holder in ring slot `index`, not the visible mark, which is the holder's
    // child 0. In a fresh ring the first mark takes slot 0, the second slot 1.
    Transform& MarkHolder(int index) const {
        return pool->objRegistry[PoolSlots::kBulletMarks]
            .pooledObjs[static_cast<std::size_t>(index)]
            ->transform();
    }
};

TEST_F(WeaponEffectsTest, EachSurfaceTagShowsItsImpactAndPlaysItsSounds) {
    struct Case {
        const char* tag;
        ImpactSlot impact;
        SoundList shot;
        SoundList melee;
        // Whether the burst is turned to fly along the surface normal instead of keeping the
        // spread it was emitted with.
        bool reaimed;
    };
    const Case cases[] = {
        {"Stone", &WeaponEffects::stoneImpact, &WeaponEffects::stoneImpactSounds,
         &WeaponEffects::stoneImpactSoundsMelee, true},
        {"Dirt", &WeaponEffects::dirtImpact, &WeaponEffects::defaultImpactSounds,
         &WeaponEffects::defaultImpactSoundsMelee, true},
        {"Metal", &WeaponEffects::metalImpact, &WeaponEffects::metalImpactSounds,
         &WeaponEffects::metalImpactSoundsMelee, true},
        {"Water", &WeaponEffects::waterImpact, &WeaponEffects::waterImpactSounds,
         &WeaponEffects::waterImpactSounds, false},
        {"Wood", &WeaponEffects::woodImpact, &WeaponEffects::woodImpactSounds,
         &WeaponEffects::woodImpactSoundsMelee, true},
        {"Glass", &WeaponEffects::glassImpact, &WeaponEffects::glassImpactSounds,
         &WeaponEffects::glassImpactSounds, false},
        {"Flesh", &WeaponEffects::fleshImpact, &WeaponEffects::fleshImpactSounds,
         &WeaponEffects::fleshImpactSoundsMelee, false},
        {"HitBox", &WeaponEffects::fleshImpact, &WeaponEffects::fleshImpactSounds,
         &WeaponEffects::fleshImpactSoundsMelee, false},
        // An untagged wall sparks like metal but sounds like anything else.
        {"Untagged", &WeaponEffects::metalImpact, &WeaponEffects::defaultImpactSounds,
         &WeaponEffects::defaultImpactSoundsMelee, false},
    };
    float z = 5.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& block = Block(c.tag, {0, 0, z});
        z += 0.01f;  // each wall a little further, in front of the last one's back
        const RaycastHit hit = Shoot();
        ASSERT_EQ(hit.gameObject(), &block);
        block.SetActive(false);  // out of the next case's way

        Impact(hit);
        // The impact is one object per surface that is moved to each hit, not a new copy, so its
        // address can be compared directly.
        GameObject& impact = *(effects->*c.impact);
        EXPECT_EQ(effects->impactObj.get(), &impact);
        EXPECT_TRUE(impact.activeSelf());
        EXPECT_LT((impact.transform().position() - hit.point).magnitude(), 1e-4f);
        EXPECT_EQ(effects->hitSound, (effects->*c.shot)[0]);
        EXPECT_EQ(Voices().back().voice.clip, (effects->*c.shot)[0]);

        const std::vector<ParticleSystem::Particle> burst = Particles(SystemOf(impact));
        ASSERT_FALSE(burst.empty());
        // A dot product above 0.999 means within about 2.6 degrees of the normal. A burst that is
        // not reaimed must have at least one particle outside that.
        bool allAlongNormal = true;
        for (const auto& particle : burst)
            allAlongNormal =
                allAlongNormal && Vector3::Dot(particle.velocity.normalized(), hit.normal) > 0.999f;
        EXPECT_EQ(allAlongNormal, c.reaimed);

        // The same hit again as a blade, for its sound only; the particles were already judged
        // above.
        Impact(hit, false, true);
        EXPECT_EQ(effects->hitSound, (effects->*c.melee)[0]);
        // Some rows share a system, such as Flesh with HitBox and Metal with Untagged. Without
        // clearing, a later row would also read the particles of an earlier one.
        SystemOf(impact).Clear();
    }
}

TEST_F(WeaponEffectsTest, ImpactLoudnessFollowsTheShooterAndTheGun) {
    struct Case {
        const char* name;
        int pellets;
        bool semiAuto;
        bool npc;
        bool offhandMelee;
        float volume;
    };
    // The last two rows keep the shotgun's eight pellets and still expect full volume, which shows
    // that another shooter or an off-hand swing overrides the 0.2 of the first row.
    const Case cases[] = {
        {"shotgun blast", 8, false, false, false, 0.2f},
        {"semi-automatic pistol", 1, true, false, false, 1.0f},
        {"automatic rifle", 1, false, false, false, 0.8f},
        {"someone else's shotgun", 8, false, true, false, 1.0f},
        {"off-hand swing with a shotgun out", 8, false, false, true, 1.0f},
    };
    Block("Metal");
    const RaycastHit hit = Shoot();
    // One hit serves every row, since the loudness depends on the weapon's fields and the shooter
    // flag, both read at the moment of impact.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon->projectileCount = c.pellets;
        weapon->semiAuto = c.semiAuto;
        weapon->offhandMeleeAttack = c.offhandMelee;
        Impact(hit, c.npc);
        EXPECT_FLOAT_EQ(effects->hitVolumeAmt, c.volume);
        EXPECT_FLOAT_EQ(LastVolume(), c.volume);
        EXPECT_FLOAT_EQ(Voices().back().voice.spatialBlend, 1.0f);
    }
}

TEST_F(WeaponEffectsTest, ASurfaceWithoutSoundsReplaysTheLastImpactSound) {
    effects->glassImpactSounds.clear();
    // The first entry is null although a usable clip follows, so looking only at whether the list
    // is empty would not be enough.
    effects->woodImpactSounds = {nullptr, AudioClip::Create("late", 800, 1, 8000)};
    GameObject& metal = Block("Metal");
    const RaycastHit metalHit = Shoot();
    // The metal hit comes first to leave a clip in `hitSound`; that is the clip the two silent
    // surfaces then fall back on.
    Impact(metalHit);
    metal.SetActive(false);
    GameObject& glass = Block("Glass");
    Impact(Shoot());
    EXPECT_EQ(effects->hitSound, effects->metalImpactSounds[0]);
    EXPECT_EQ(Voices().back().voice.clip, effects->metalImpactSounds[0]);
    glass.SetActive(false);
    Block("Wood");
    Impact(Shoot());  // a list whose first entry is empty counts as none
    EXPECT_EQ(effects->hitSound, effects->metalImpactSounds[0]);
}

TEST_F(WeaponEffectsTest, SurfacesThatMarksDoNotStayOnLeaveNone) {
    struct Case {
        const char* tag;
        int layer;
        bool marked;
    };
    // Tag and layer can each refuse a mark. Stone takes one on layer 0 but not on layer 13, and an
    // untagged wall takes one on layer 0 but not on layer 9.
    const Case cases[] = {{"NoHitMark", 0, false}, {"PickUp", 0, false},  {"Flesh", 0, false},
                          {"Usable", 0, false},    {"Water", 0, false},   {"Untagged", 9, false},
                          {"Stone", 13, false},    {"Untagged", 0, true}, {"Stone", 0, true}};
    float z = 5.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on layer " + std::to_string(c.layer));
        GameObject& block = Block(c.tag, {0, 0, z}, {4, 4, 0.2f}, c.layer);
        z += 0.01f;
        const RaycastHit hit = Shoot();
        ASSERT_EQ(hit.gameObject(), &block);
        // Compared as a difference, so marks left by earlier rows do not count against this one.
        const int before = MarksOut();
        effects->BulletMarks(hit, false);
        EXPECT_EQ(MarksOut() - before, c.marked ? 1 : 0);
        block.SetActive(false);
    }
    // A default hit has no collider, as when a ray meets nothing. The call only has to return
    // without touching it.
    RaycastHit nothing;
    effects->BulletMarks(nothing, false);
}

TEST_F(WeaponEffectsTest, AMarkLiesFlatOnTheSurfaceRidingOnWhatWasHit) {
    GameObject& wall = Block("Wood");
    const RaycastHit hit = Shoot();
    effects->BulletMarks(hit, false);
    Transform& holder = MarkHolder(0);
    ASSERT_TRUE(holder.gameObject().activeSelf());
    // The holder, not the mark, is parented to the wall. The mark stays the holder's child, so
    // both can go back to the pool together.
    EXPECT_EQ(holder.parent(), &wall.transform());
    ASSERT_EQ(holder.childCount(), 1);
    Transform& mark = *holder.GetChild(0);
    // The mark is lifted 0.025 along the normal to stay clear of the surface, and its up axis
    // follows the normal so that it lies flat.
    EXPECT_LT((mark.position() - (hit.point + hit.normal * 0.025f)).magnitude(), 1e-4f);
    EXPECT_GT(Vector3::Dot(mark.up(), hit.normal), 0.9999f);
    const Color shown = mark.GetComponent<Renderer>()->material().color;
    // The tint is looked up by the Surface value, so the order of `markColors` has to match that
    // enum.
    const Color wood = effects->markColors[static_cast<std::size_t>(Surface::Wood)];
    EXPECT_FLOAT_EQ(shown.r, wood.r);
    EXPECT_FLOAT_EQ(shown.a, 1.0f);

    wall.transform().SetPosition({3, 0, 5});  // the mark goes with the wall
    // The wall moved by 3 along x, and the mark must have moved by just as much with no further
    // call to the effects.
    EXPECT_LT((mark.position() - (hit.point + Vector3(3, 0, 0) + hit.normal * 0.025f)).magnitude(), 1e-4f);
}

TEST_F(WeaponEffectsTest, AMarkOnAScaledObjectKeepsItsOwnSize) {
    const float markHeight = 0.004f;  // the greybox mark's thickness, never jittered
    GameObject& big = Block("Metal", {0, 0, 5}, {2, 2, 0.1f});
    big.transform().SetLocalScale({2, 2, 2});
    // The scale changed after the block was made; the physics world has to learn of it before the
    // ray is cast.
    Physics::SyncTransforms();
    effects->BulletMarks(Shoot(), false);
    Transform& holder = MarkHolder(0);
    EXPECT_EQ(holder.parent(), &big.transform());
    // The holder takes the inverse of the wall's scale: 1 / 2 = 0.5. The mark's world height is
    // then 2 * 0.5 * 0.004 = 0.004.
    EXPECT_LT((holder.localScale() - Vector3(0.5f, 0.5f, 0.5f)).magnitude(), 1e-5f);
    EXPECT_NEAR(holder.GetChild(0)->lossyScale().y, markHeight, 1e-6f);
    big.SetActive(false);

    // A part at scale one under a scaled body: the body's scale is the one to cancel.
    GameObject& body = GameObject::Create("Scaled Body");
    body.transform().SetPosition({0, 0, 8});
    body.transform().SetLocalScale({4, 4, 4});
    GameObject& part = Block("Metal", {0, 0, 8}, {1, 1, 0.05f});
    part.transform().SetParent(&body.transform(), true);
    // Parenting with the world pose kept shrinks the part's local scale to offset the body's 4.
    // Setting it back to one puts all the scaling on the parent.
    part.transform().SetLocalScale(Vector3::one);
    Physics::SyncTransforms();
    effects->BulletMarks(Shoot(), false);
    Transform& second = MarkHolder(1);
    EXPECT_EQ(second.parent(), &part.transform());
    // 1 / 4 = 0.25, taken from the body. Reading the part's own scale of one would leave the mark
    // four times too large.
    EXPECT_LT((second.localScale() - Vector3(0.25f, 0.25f, 0.25f)).magnitude(), 1e-5f);
    EXPECT_NEAR(second.GetChild(0)->lossyScale().y, markHeight, 1e-6f);
}

TEST_F(WeaponEffectsTest, ShotMarksVaryInSizeAndTurnWhileBladeMarksOnlyTurn) {
    Block("Metal");
    const RaycastHit hit = Shoot();
    bool shotSizesVary = false;
    for (int i = 0; i < 8; ++i) {
        effects->BulletMarks(hit, false);
        const Vector3 scale = MarkHolder(i).GetChild(0)->localScale();
        // One random factor from 0.75 to 1.25 serves both x and z, so 0.08 becomes 0.06 to 0.10
        // and the mark keeps its proportions. The thickness y is left alone.
        EXPECT_FLOAT_EQ(scale.x, scale.z);
        EXPECT_GE(scale.x, 0.08f * 0.75f - 1e-6f);
        EXPECT_LE(scale.x, 0.08f * 1.25f + 1e-6f);
        EXPECT_FLOAT_EQ(scale.y, 0.004f);
        // A single mark may happen to land close to 0.08, so it is enough that one of the eight
        // differs by more than 0.001.
        shotSizesVary = shotSizesVary || std::abs(scale.x - 0.08f) > 1e-3f;
    }
    EXPECT_TRUE(shotSizesVary);
    // The shots took slots 0 to 7, so the blade's marks begin at slot 8. Their size must be exact,
    // and turning them must not tilt them off the surface.
    for (int i = 8; i < 12; ++i) {
        effects->BulletMarks(hit, true);
        const Transform& mark = *MarkHolder(i).GetChild(0);
        EXPECT_LT((mark.localScale() - Vector3(0.08f, 0.004f, 0.08f)).magnitude(), 1e-6f);
        EXPECT_GT(Vector3::Dot(mark.up(), hit.normal), 0.9999f);
    }
}

TEST_F(WeaponEffectsTest, ABladeOnStoneLeavesNoMark) {
    Block("Stone");
    // The melee flag decides here: a shot into the same tag does leave a mark.
    effects->BulletMarks(Shoot(), true);
    EXPECT_EQ(MarksOut(), 0);
}

TEST_F(WeaponEffectsTest, MarksFadeAfterTheirTimeAndGoBackToTheRing) {
    GameObject& wall = Block("Dirt");
    effects->BulletMarks(Shoot(), false);
    Transform& holder = MarkHolder(0);
    Transform& mark = *holder.GetChild(0);
    auto alpha = [&mark] { return mark.GetComponent<Renderer>()->material().color.a; };

    // A mark shows fully for 10 s, fades out by about 11 s, and goes back to the ring at 20 s. The
    // steps land just before and after these points: 9.9, 10.5, 11.1, 19.9 and 20.1 s.
    RunGameTime(9.9);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    RunGameTime(0.6);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    RunGameTime(0.6);  // 11.1 s
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // Fully faded is not yet returned: the holder stays on the wall, invisible, until its 20 s are
    // up.
    EXPECT_EQ(holder.parent(), &wall.transform());
    RunGameTime(8.8);  // 19.9 s
    EXPECT_TRUE(holder.gameObject().activeSelf());
    RunGameTime(0.2);
    EXPECT_FALSE(holder.gameObject().activeSelf());
    // Going back means leaving the wall for the pool's transform. The mark must still hang under
    // its holder, or the slot would have nothing to show next time.
    EXPECT_EQ(holder.parent(), &pool->transform());
    EXPECT_EQ(mark.parent(), &holder);

    // Handed out again, it shows fully from the start.
    effects->BulletMarks(Shoot(), false);
    // With the call above this makes one full round of the ring, so this holder has been handed
    // out again whichever slot came next.
    for (int i = 1; i < WeaponEffectsRig::kBulletMarkRingSize; ++i)
        effects->BulletMarks(Shoot(), false);
    EXPECT_TRUE(holder.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

// Has no SetUp of its own, so each test must call Build, with the ring size it wants, before
// anything else.
class WeaponEffectsRingTest : public EffectsFixture {};

TEST_F(WeaponEffectsRingTest, SustainedFireNeverHasMoreMarksOutThanTheRingHolds) {
    Build(3);
    // The wall is 20 wide, so the five shots at x = 0 to 4 all hit it, each at a point of its own.
    Block("Metal", {0, 0, 5}, {20, 4, 0.2f});
    std::vector<Vector3> points;
    for (int i = 0; i < 5; ++i) {
        const RaycastHit hit = Shoot({static_cast<float>(i), 0, 0});
        points.push_back(hit.point);
        effects->BulletMarks(hit, false);
    }
    EXPECT_EQ(MarksOut(), 3);
    const auto& ring = pool->objRegistry[PoolSlots::kBulletMarks].pooledObjs;
    ASSERT_EQ(ring.size(), 3u);
    // The fourth and fifth marks took over the two oldest.
    EXPECT_LT((ring[0]->transform().position() - points[3]).magnitude(), 0.03f);
    // The tolerance of 0.03 covers the 0.025 lift off the surface and is far below the distance of
    // 1 between shots, so each slot matches one shot only.
    EXPECT_LT((ring[1]->transform().position() - points[4]).magnitude(), 0.03f);
    EXPECT_LT((ring[2]->transform().position() - points[2]).magnitude(), 0.03f);
}

TEST_F(WeaponEffectsRingTest, AMarkTakenOverWhileFadingShowsFullyAgainAndLivesItsWholeTime) {
    // A ring of one forces the second shot to take the mark of the first while it is still fading.
    Build(1);
    Block("Wood");
    effects->BulletMarks(Shoot(), false);
    Transform& holder = pool->objRegistry[PoolSlots::kBulletMarks].pooledObjs[0]->transform();
    Renderer& mark = *holder.GetChild(0)->GetComponent<Renderer>();
    RunGameTime(10.5);
    ASSERT_LT(mark.material().color.a, 0.9f);
    effects->BulletMarks(Shoot(), false);
    EXPECT_FLOAT_EQ(mark.material().color.a, 1.0f);
    // 25.5 s after the first shot but 15 s after the second: the mark has faded on the new
    // schedule and is still out. A timer left from the first use would have returned it at 20 s.
    RunGameTime(15.0);  // the first use would have gone back to the ring by now
    EXPECT_TRUE(holder.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(mark.material().color.a, 0.0f);
    // 20.1 s after the second shot, so its own time is over.
    RunGameTime(5.1);
    EXPECT_FALSE(holder.gameObject().activeSelf());
}

TEST_F(WeaponEffectsTest, TracersLeaveFromTheEmitterOfTheViewAndFlyAlongTheShot) {
    struct Case {
        const char* name;
        bool isPlayer;
        bool thirdPerson;
        bool playerEmitter;
    };
    // The player's emitter is used only when the shot is the player's and the view is first
    // person; both other rows go through the NPC emitter.
    const Case cases[] = {{"player in first person", true, false, true},
                          {"player in third person", true, true, false},
                          {"someone else", false, false, false}};
    const Vector3 direction = Vector3(0, 0.1f, 1).normalized();
    const Vector3 origin(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both systems are emptied, since the emitter that is idle in this row may have fired in
        // the previous one.
        effects->playerTracerParticles->Clear();
        effects->npcTracerParticles->Clear();
        look->thirdPerson = c.thirdPerson;
        // 0.5 is how far ahead of the origin the tracer starts. 0.2 is the distance back for
        // bubbles and has no effect out of water.
        effects->BulletTracers(direction, origin, 0.5f, 0.2f, c.isPlayer);
        ParticleSystem& used =
            c.playerEmitter ? *effects->playerTracerParticles : *effects->npcTracerParticles;
        ParticleSystem& idle =
            c.playerEmitter ? *effects->npcTracerParticles : *effects->playerTracerParticles;
        EXPECT_EQ(effects->tracerParticles.get(), &used);
        EXPECT_EQ(idle.particleCount(), 0);
        EXPECT_LT((used.transform().position() - (origin + direction * 0.5f)).magnitude(), 1e-4f);
        EXPECT_GT(Vector3::Dot(used.transform().forward(), direction), 0.9999f);
        const auto live = Particles(used);
        ASSERT_EQ(live.size(), 1u);
        // The particle must fly along the shot at exactly the emitter's start speed, without
        // spread.
        EXPECT_LT((live.back().velocity - direction * used.startSpeed).magnitude(), 1e-3f);
    }
    EXPECT_EQ(effects->bubbleParticles->particleCount(), 0);
}

TEST_F(WeaponEffectsTest, UnderWaterTheShotLeavesBubblesAndNoTracer) {
    // This flag alone switches the shot from a tracer to bubbles.
    walker->holdingBreath = true;
    const Vector3 origin(1, 2, 3);
    effects->BulletTracers(Vector3::forward, origin, 0.5f, 0.2f, true);
    EXPECT_EQ(effects->playerTracerParticles->particleCount(), 0);
    EXPECT_EQ(effects->npcTracerParticles->particleCount(), 0);
    ParticleSystem& bubbles = *effects->bubbleParticles;
    EXPECT_EQ(bubbles.particleCount(), SurfaceRules::BurstCount(bubbles.rateOverTime));
    // Bubbles start behind the origin, not ahead of it: from (1, 2, 3) back by 0.2 along z to (1,
    // 2, 2.8).
    EXPECT_LT((bubbles.transform().position() - (origin - Vector3::forward * 0.2f)).magnitude(), 1e-4f);
}

TEST_F(WeaponEffectsTest, NoTracerWithoutTheMotorOrTheLook) {
    effects->FPSWalkerComponent = nullptr;
    effects->BulletTracers(Vector3::forward, Vector3::zero, 0.5f, 0.2f, true);
    // The motor is put back before the look is removed, so each missing reference is tried by
    // itself and must stop the tracer.
    effects->FPSWalkerComponent = walker;
    effects->MouseLookComponent = nullptr;
    effects->BulletTracers(Vector3::forward, Vector3::zero, 0.5f, 0.2f, true);
    EXPECT_EQ(effects->playerTracerParticles->particleCount(), 0);
    EXPECT_EQ(effects->npcTracerParticles->particleCount(), 0);
}

TEST_F(WeaponEffectsTest, ABurstIsTheNearestWholeRateAndOnlyItsNewestParticlesAreReaimed) {
    GameObject& holder = GameObject::Create("Burst");
    ParticleSystem& system = holder.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.shape = ParticleSystem::Shape::Cone;
    system.angle = 0.0f;  // straight along +z as emitted
    system.startSpeed = 4.0f;
    struct Case {
        float rate;
        int emitted;
    };
    // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. A rate of 0.4 gives no
    // particle at all.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.4f, 0}, Case{7.6f, 8}}) {
        SCOPED_TRACE(c.rate);
        system.Clear();
        system.rateOverTime = c.rate;
        effects->rotateParticle = false;
        effects->EmitRotatedParticle(system, Vector3::up);
        EXPECT_EQ(system.particleCount(), c.emitted);
    }

    system.Clear();
    system.rateOverTime = 3.0f;
    // New particles join at the end of the list, so indices 0 to 4 are these older ones and 5 to 7
    // the burst of three.
    system.Emit(5);  // older particles of an earlier hit
    effects->rotateParticle = true;
    effects->EmitRotatedParticle(system, Vector3::up);
    const auto live = Particles(system);
    ASSERT_EQ(live.size(), 8u);
    // The older ones must keep their emitted velocity of 4 along z; only the last three may turn
    // toward the normal.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_GT(live[i].velocity.z, 3.99f);
    for (std::size_t i = 5; i < 8; ++i) {
        const float speed = live[i].velocity.magnitude();
        EXPECT_GT(Vector3::Dot(live[i].velocity / speed, Vector3::up), 0.9999f);
        // Each reaimed particle gets a random share of the start speed, from 0.1 to 1.75 of it:
        // 0.4 to 7 for a start speed of 4.
        EXPECT_GE(speed, 0.1f * 4.0f - 1e-4f);
        EXPECT_LE(speed, 1.75f * 4.0f + 1e-4f);
    }
}

TEST_F(WeaponEffectsTest, ABusySystemKeepsAllItsParticlesWhenABurstCannotBeReaimed) {
    GameObject& holder = GameObject::Create("Busy");
    ParticleSystem& system = holder.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = 4.0f;
    // More live particles than the reaiming buffer holds. Writing back a buffer that is too short
    // would drop the rest, so the burst must be left as emitted: 40 + 4 = 44 above the buffer's
    // size.
    system.Emit(WeaponEffects::kParticleBuffer + 40);
    effects->rotateParticle = true;
    effects->EmitRotatedParticle(system, Vector3::up);
    EXPECT_EQ(system.particleCount(), WeaponEffects::kParticleBuffer + 44);
}

TEST_F(WeaponEffectsTest, AShotShowsAtMostThreeBloodImpactsAndBloodOffHidesHitBoxes) {
    const Vector3 cameraForward = Vector3::forward;
    GameObject& soldier = Block("HitBox");
    const RaycastHit hit = Shoot();
    // Counts every flesh sound played since the start of the test, so the expected numbers add up
    // from step to step.
    auto fleshVoices = [this] {
        int count = 0;
        for (const auto& record : Voices())
            count += record.voice.clip == effects->fleshImpactSounds[0];
        return count;
    };

    int bloodShown = 0;
    // The counter is carried from pellet to pellet of one shot. It goes up for all five, but only
    // the first three show and sound an impact.
    for (int pellet = 0; pellet < 5; ++pellet)
        effects->ShotImpact(hit, false, bloodShown, cameraForward, true);
    EXPECT_EQ(bloodShown, 5);
    EXPECT_EQ(fleshVoices(), 3);
    // Blood is shown 0.2 nearer the camera than the hit point, while impacts on other surfaces
    // stay on the point.
    EXPECT_LT((effects->fleshImpact->transform().position() - (hit.point - cameraForward * 0.2f)).magnitude(),
              1e-4f);
    EXPECT_EQ(MarksOut(), 0);

    bloodShown = 0;
    // The last argument is the blood setting. When it is off, a HitBox hit makes no sound and does
    // not raise the counter.
    effects->ShotImpact(hit, false, bloodShown, cameraForward, false);
    EXPECT_EQ(bloodShown, 0);
    EXPECT_EQ(fleshVoices(), 3);

    // Flesh bleeds whatever the setting.
    soldier.tag = "Flesh";
    effects->ShotImpact(hit, false, bloodShown, cameraForward, false);
    EXPECT_EQ(fleshVoices(), 4);
    EXPECT_EQ(MarksOut(), 0);
}

TEST_F(WeaponEffectsTest, AShotIntoAWallMarksItUnlessTheWallIsATrigger) {
    GameObject& wall = Block("Wood");
    const RaycastHit hit = Shoot();
    int bloodShown = 0;
    effects->ShotImpact(hit, false, bloodShown, Vector3::forward, true);
    EXPECT_EQ(effects->impactObj.get(), effects->woodImpact.get());
    EXPECT_EQ(MarksOut(), 1);
    // The old hit still refers to this collider, so the trigger state is read when the impact
    // happens, not when the ray was cast.
    wall.GetComponent<BoxCollider>()->SetIsTrigger(true);
    effects->ShotImpact(hit, false, bloodShown, Vector3::forward, true);
    EXPECT_EQ(MarksOut(), 1);
    EXPECT_EQ(bloodShown, 0);
}

TEST_F(WeaponEffectsTest, AnExplosionBurstsEveryPartAtItsPlace) {
    const Vector3 where(4, 1, -2);
    effects->ExplosionEffect(where);
    GameObject& explosion = *effects->explosion;
    EXPECT_EQ(effects->explosionObj.get(), &explosion);
    EXPECT_LT((explosion.transform().position() - where).magnitude(), 1e-4f);
    // Guards the loop below, which would pass without checking anything if the explosion had no
    // children.
    ASSERT_GT(explosion.transform().childCount(), 1);
    for (int i = 0; i < explosion.transform().childCount(); ++i) {
        const ParticleSystem& part = SystemOf(explosion, i);
        EXPECT_EQ(part.particleCount(), SurfaceRules::BurstCount(part.rateOverTime));
    }
}

TEST_F(WeaponEffectsTest, AnArrowStrikingShowsTheImpactABladeWould) {
    // The arrow reaches the effects through a static hook that names no WeaponEffects object, so
    // it must be set once the fixture is built.
    ASSERT_NE(ArrowObject::impactEffects, nullptr);
    Block("Wood");
    const RaycastHit hit = Shoot();
    ArrowObject::impactEffects(*hit.collider, hit.point, hit.normal);
    EXPECT_EQ(effects->impactObj.get(), effects->woodImpact.get());
    // The hook passes no melee flag, yet the melee clip must play: arrows sound like blades, not
    // like bullets.
    EXPECT_EQ(effects->hitSound, effects->woodImpactSoundsMelee[0]);
}

TEST_F(WeaponEffectsTest, SustainedHitsAllocateNothingOnceWarm) {
    Block("Metal");
    const RaycastHit hit = Shoot();
    // One frame runs with each shot, so the work of fading marks and moving particles is measured
    // along with the impact and the tracer.
    auto oneShot = [&] {
        int bloodShown = 0;
        effects->ShotImpact(hit, false, bloodShown, Vector3::forward, true);
        effects->BulletTracers(Vector3::forward, Vector3::zero, 0.5f, 0.2f, true);
        world.RunFrames(1);
    };
    // Warm: every mark of the ring out once and the longest-lived particles at their steady count.
    for (int i = 0; i < 180; ++i)
        oneShot();
    std::size_t allocations = 0;
    for (int i = 0; i < 60; ++i) {
        // Counting is switched on for the shot and its frame only, which keeps the loop's own work
        // out of the total.
        AllocationCounter::Start();
        oneShot();
        allocations += AllocationCounter::Stop();
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
