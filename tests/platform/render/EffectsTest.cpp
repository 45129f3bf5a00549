/*
 * Checks particles, lines, trails and sprites by stepping frames and reading both the components
 * and the draws recorded by the null render backend. The fixture adds a camera so that frames
 * produce render passes, and VerticesDrawn adds up their vertices; with six to a quad, that total
 * tells how many quads were drawn. The particle tests set the emission values first, run the world
 * for a known time and compare counts with rate times time. Two tests also pass particles out to a
 * plain array and back.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/render/NullRenderTest.h"

namespace {

class EffectsTest : public NullRenderTest {
protected:
    EffectsTest() { AddCamera({0, 0, -10}); }
    // Adds up the passes held by the backend. The tests read it as the latest frame alone: a line
    // gives 12 and then 18 vertices after one more frame, not their sum.
    std::size_t VerticesDrawn() const {
        std::size_t n = 0;
        for (const auto& pass : null->passes)
            for (const auto& draw : pass.vertexDraws)
                n += draw.count;
        return n;
    }
};

TEST_F(EffectsTest, ParticlesAreEmittedAtTheirRateAndInBurstsThenDie) {
    ParticleSystem& p = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    p.rateOverTime = 10;
    p.startLifetime = 1.0f;
    p.bursts = {{0.5f, 25}};
    EXPECT_TRUE(p.isPlaying()) << "plays on awake";
    world.RunFor(0.45);
    // 10 a second for 0.45 seconds is 4.5, so four or five are alive. At 0.55 seconds it is 5.5
    // plus the burst of 25, and none has yet reached its lifetime of one second.
    EXPECT_NEAR(p.particleCount(), 4, 1);
    world.RunFor(0.1);
    EXPECT_NEAR(p.particleCount(), 30, 1) << "the burst at half a second";
    EXPECT_EQ(VerticesDrawn(), static_cast<std::size_t>(p.particleCount()) * 6) << "one quad each";
    p.Stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying()) << "alive particles live out their lives";
    // Slightly longer than one lifetime, so even a particle emitted just before Stop() has died.
    world.RunFor(1.05);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isStopped());
}

TEST_F(EffectsTest, ANonLoopingSystemEndsAfterItsDurationAndRespectsItsCap) {
    ParticleSystem& p = GameObject::Create("Smoke").AddComponent<ParticleSystem>();
    p.looping = false;
    p.duration = 1.0f;
    p.rateOverTime = 100;
    p.maxParticles = 30;
    p.startLifetime = 10.0f;
    world.RunFor(2.0);
    // One second at 100 would give 100 particles, so the cap decides. With a lifetime of 10
    // seconds none has died, which leaves no room for Emit(5) either.
    EXPECT_EQ(p.particleCount(), 30);
    EXPECT_FALSE(p.isEmitting());
    p.Emit(5);
    EXPECT_EQ(p.particleCount(), 30) << "never more than the cap";
    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(EffectsTest, ParticlesOnUnscaledTimeKeepGoingWhileTheGameIsPaused) {
    ParticleSystem& scaled = GameObject::Create("World").AddComponent<ParticleSystem>();
    ParticleSystem& menu = GameObject::Create("Menu").AddComponent<ParticleSystem>();
    menu.useUnscaledTime = true;
    Time::timeScale = 0.0f;
    world.RunFor(1.0);
    EXPECT_EQ(scaled.particleCount(), 0);
    // The default rate gives about ten particles in a second of real time, while the scaled system
    // sees no time pass at all.
    EXPECT_NEAR(menu.particleCount(), 10, 1);
}

TEST_F(EffectsTest, FallingParticlesFollowGravityAndPointsDrawOneVertexEach) {
    ParticleSystem& p = GameObject::Create("Casings").AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.rateOverTime = 0;
    // With no starting speed and no emission of its own, gravity is the one thing that moves the
    // three particles emitted by hand.
    p.startSpeed = 0;
    p.gravityModifier = 1;
    p.renderMode = ParticleSystem::RenderMode::Points;
    p.simulationSpace = ParticleSystem::SimulationSpace::World;
    world.RunFrames(1);
    p.Emit(3);
    world.RunFor(1.0);
    EXPECT_EQ(VerticesDrawn(), 3u);
    // After a second of falling from rest: about half of g below the start.
    EXPECT_NEAR(p.bounds().center.y, -4.9, 0.4);
}

TEST_F(EffectsTest, LiveParticlesReadBackInEmissionOrderAndWrittenChangesTakeHold) {
    ParticleSystem& p = GameObject::Create("Tracers").AddComponent<ParticleSystem>();
    p.rateOverTime = 0;
    p.startSpeed = 0;
    p.simulationSpace = ParticleSystem::SimulationSpace::World;
    world.RunFrames(1);
    // The start values apply to particles emitted after they are set, so each Emit below makes a
    // group with its own lifetime and size.
    p.startLifetime = 1.0f;
    p.startSize = 1.0f;
    p.Emit(2);
    p.startLifetime = 0.2f;
    p.startSize = 2.0f;
    p.Emit(2);
    p.startLifetime = 1.0f;
    p.startSize = 3.0f;
    p.startColor = Color::red;
    p.Emit(1);
    world.RunFor(0.3);
    std::array<ParticleSystem::Particle, 8> live;
    // The order of emission was 1, 1, 2, 2, 3 by size. The two of size 2 die after 0.2 seconds,
    // out of the middle, and the rest must close up without changing places.
    ASSERT_EQ(p.GetParticles(live), 3) << "the short-lived ones died";
    EXPECT_EQ(live[2].size, 3.0f) << "the newest stays last";
    EXPECT_EQ(live[0].size, 1.0f);
    EXPECT_TRUE(live[2].color == Color::red);
    EXPECT_EQ(live[2].startLifetime, 1.0f);
    EXPECT_NEAR(live[2].remainingLifetime, 0.7f, 0.02f);
    EXPECT_EQ(p.GetParticles(std::span(live).first(2)), 2) << "a short buffer takes the oldest";

    // Aim the newest along +x, kill the oldest, write them back.
    live[2].velocity = {10, 0, 0};
    live[2].position = {0, 0, 0};
    // A particle written back with no time left is dropped, so three go in and two remain; the
    // newest moves from index 2 to index 1.
    live[0].remainingLifetime = 0.0f;
    p.SetParticles(live, 3);
    ASSERT_EQ(p.particleCount(), 2);
    world.RunFrames(6);
    ASSERT_EQ(p.GetParticles(live), 2);
    EXPECT_NEAR(live[1].position.x, 1.0f, 1e-3f) << "a tenth of a second at 10 m/s";
    // The particle is at x = 1 and its size is 3, so half of that, 1.5, is added around it.
    EXPECT_NEAR(p.bounds().max().x, 1.0f + 1.5f, 1e-3f) << "the bounds follow, padded by the size";
}

TEST_F(EffectsTest, WritingParticlesKeepsToTheCapAndAllocatesNothingOnceGrown) {
    ParticleSystem& p = GameObject::Create("Casings").AddComponent<ParticleSystem>();
    p.Stop();
    p.maxParticles = 4;
    std::array<ParticleSystem::Particle, 6> written;
    // Particles need time left to be taken, so each is given a full second.
    for (auto& particle : written)
        particle.remainingLifetime = particle.startLifetime = 1.0f;
    p.SetParticles(written, 6);
    EXPECT_EQ(p.particleCount(), 4) << "no more than the cap";
    // The count asks for 5 but the span holds 2, so the shorter of the two wins. A negative count,
    // as below, leaves no particles.
    p.SetParticles(std::span(written).first(2), 5);
    EXPECT_EQ(p.particleCount(), 2) << "no more than given";
    p.SetParticles(written, -1);
    EXPECT_EQ(p.particleCount(), 0);
    // The earlier write of four has already grown the storage to the cap, so the repeated writes
    // and reads need no new memory.
    AllocationCounter::Start();
    for (int i = 0; i < 10; ++i) {
        p.SetParticles(written, 4);
        p.GetParticles(written);
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

TEST_F(EffectsTest, LinesAndLoopsMakeOneQuadPerSegment) {
    LineRenderer& line = GameObject::Create("Laser").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    world.RunFrames(1);
    // Three points make two segments, 2 * 6 = 12 vertices. Closing the loop adds a third segment
    // from the last point to the first, which makes 18.
    EXPECT_EQ(VerticesDrawn(), 12u);
    line.loop = true;
    world.RunFrames(1);
    EXPECT_EQ(VerticesDrawn(), 18u);
    line.SetPositions({{0, 0, 0}});
    world.RunFrames(1);
    EXPECT_EQ(VerticesDrawn(), 0u) << "one point is no line";
}

TEST_F(EffectsTest, TrailPointsDropOffAfterTheirTime) {
    GameObject& bullet = GameObject::Create("Bullet");
    TrailRenderer& trail = bullet.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    for (int i = 0; i < 30; ++i) {
        // Moving before each frame gives the trail a new place to record every time. 30 frames
        // last half a second, as long as a point is kept, so hardly any has dropped off yet.
        bullet.transform().Translate({0, 0, 0.5f}, Space::World);
        world.RunFrames(1);
    }
    EXPECT_NEAR(trail.positionCount(), 30, 1) << "half a second of points at 60 frames a second";
    trail.emitting = false;
    // With no new points coming in, 0.6 seconds outlasts the newest point's half second.
    world.RunFor(0.6);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(EffectsTest, SpritesDrawOneTexturedQuadOfTheirWorldSize) {
    auto texture = std::make_shared<Texture2D>(200, 100);
    GameObject& marker = GameObject::Create("Marker");
    SpriteRenderer& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(texture, {0, 0});
    world.RunFrames(1);
    ASSERT_EQ(null->passes[0].vertexDraws.size(), 1u);
    EXPECT_EQ(null->passes[0].vertexDraws[0].texture, texture.get());
    // 200 by 100 texels at 100 to the unit give 2 by 1, and a flat sprite has no depth.
    EXPECT_TRUE(sprite.bounds().size() == Vector3(2, 1, 0)) << "100 texels per unit";
    EXPECT_TRUE(sprite.bounds().min() == Vector3::zero) << "the pivot at the bottom-left corner";
}

}  // namespace
