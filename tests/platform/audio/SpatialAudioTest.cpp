/*
 * Checks how a sound's place turns into a gain and a left-right pan, first in the plain functions
 * and then through live sources. DistanceGain applies the roll-off rule, and ComputeSpatialMix
 * adds the direction in the listener's frame and blends the result with the flat sound. For live
 * sources the mix is set when a voice starts and brought up to date as frames run, so a test that
 * moves something must run a frame before reading it. Results are read from the records of the
 * null backend.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSpatialPass.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SpatialAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

struct GainCase {
    AudioRolloffMode mode;
    float minDistance;
    float maxDistance;
    float distance;
    float gain;
};

TEST(SpatialAudioTest, DistanceGainFollowsEachRollOffRule) {
    const auto Log = AudioRolloffMode::Logarithmic;
    const auto Lin = AudioRolloffMode::Linear;
    // Logarithmic gain is min / distance, held at 1 inside min and frozen beyond max: 3 / 6 = 0.5,
    // and 1 / 500 = 0.002 at any greater distance. Linear gain is (max - distance) / (max - min):
    // at 5.5 that is 4.5 / 9 = 0.5, at 7.75 it is 2.25 / 9 = 0.25. With min equal to max that
    // would divide by zero, hence the two rows for the step.
    const GainCase cases[] = {
        {Log, 1, 500, 0.0f, 1.0f},     {Log, 1, 500, 0.5f, 1.0f},      {Log, 1, 500, 1.0f, 1.0f},
        {Log, 1, 500, 2.0f, 0.5f},     {Log, 1, 500, 4.0f, 0.25f},     {Log, 3, 500, 6.0f, 0.5f},
        {Log, 1, 500, 500.0f, 0.002f}, {Log, 1, 500, 5000.0f, 0.002f},  // no further fading past max
        {Log, 0, 500, 2.0f, 0.0f},     {Log, 1, 0.5f, 4.0f, 1.0f},      // max inside min: held at 1
        {Lin, 1, 10, 0.5f, 1.0f},      {Lin, 1, 10, 1.0f, 1.0f},       {Lin, 1, 10, 5.5f, 0.5f},
        {Lin, 1, 10, 7.75f, 0.25f},    {Lin, 1, 10, 10.0f, 0.0f},      {Lin, 1, 10, 40.0f, 0.0f},
        {Lin, 3, 3, 3.0f, 1.0f},       {Lin, 3, 3, 3.01f, 0.0f},  // no width: a step at the edge
    };
    for (const GainCase& c : cases)
        EXPECT_NEAR(DistanceGain(c.mode, c.minDistance, c.maxDistance, c.distance), c.gain, 1e-6f)
            << "mode " << int(c.mode) << " min " << c.minDistance << " max " << c.maxDistance << " at "
            << c.distance;
}

struct PanCase {
    float listenerYaw;
    Vector3 source;
    float pan;
};

TEST(SpatialAudioTest, PanFollowsTheDirectionInTheListenersFrame) {
    TestWorld world;
    Transform& listener = GameObject::Create("Ears").transform();
    // Pan is the sideways part of the unit direction to the source. For (2, 0, 2) it is 2 /
    // sqrt(8), about 0.707, which is the square root of one half.
    const float half = std::sqrt(0.5f);
    // Straight ahead, behind and above have no sideways part and give 0. A source exactly at the
    // listener has no direction at all, and must also give 0 instead of the result of a division
    // by zero.
    const PanCase cases[] = {
        {0, {3, 0, 0}, 1.0f},
        {0, {-3, 0, 0}, -1.0f},
        {0, {0, 0, 5}, 0.0f},
        {0, {0, 0, -5}, 0.0f},
        {0, {2, 0, 2}, half},
        {0, {-2, 0, -2}, -half},
        {0, {0, 4, 0}, 0.0f},
        {0, {0, 0, 0}, 0.0f},
        // Turned to face +x, the listener's right is -z.
        {90, {3, 0, 0}, 0.0f},
        {90, {0, 0, -3}, 1.0f},
        {90, {0, 0, 3}, -1.0f},
        {-90, {0, 0, 3}, 1.0f},
        {180, {3, 0, 0}, -1.0f},
    };
    SpatialSettings settings;
    // At full blend the pan comes from direction alone, with nothing of panStereo mixed in.
    settings.spatialBlend = 1.0f;
    for (const PanCase& c : cases) {
        listener.SetPositionAndRotation(Vector3(0, 0, 0), Quaternion::Euler(0, c.listenerYaw, 0));
        EXPECT_NEAR(ComputeSpatialMix(settings, c.source, &listener).pan, c.pan, 1e-5f)
            << "yaw " << c.listenerYaw << " source " << c.source.x << "," << c.source.y << "," << c.source.z;
    }
    // The source is 4 units from the listener, so the default roll-off gives 1 / 4. Measured from
    // the origin it would be about 17.2 units and a gain near 0.06.
    listener.SetPositionAndRotation(Vector3(10, 0, 10), Quaternion::identity);
    EXPECT_NEAR(ComputeSpatialMix(settings, Vector3(14, 0, 10), &listener).gain, 0.25f, 1e-6f)
        << "distance is measured from the listener, not the origin";
}

TEST(SpatialAudioTest, BlendMixesTheFlatAndPlacedSound) {
    TestWorld world;
    Transform& listener = GameObject::Create("Ears").transform();
    SpatialSettings settings;
    settings.panStereo = -1.0f;
    const Vector3 right4(4, 0, 0);  // logarithmic: 0.25, pan 1
    const float blends[] = {0.0f, 0.5f, 1.0f, 2.0f};
    // Gain and pan are both interpolated from flat (1, -1) to placed (0.25, 1). Halfway, the gain
    // is (1 + 0.25) / 2 = 0.625 and the two pans cancel to 0. A blend of 2 is clamped to 1.
    const SpatialMix expected[] = {{1.0f, -1.0f}, {0.625f, 0.0f}, {0.25f, 1.0f}, {0.25f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        settings.spatialBlend = blends[i];
        const SpatialMix mix = ComputeSpatialMix(settings, right4, &listener);
        EXPECT_NEAR(mix.gain, expected[i].gain, 1e-6f) << "blend " << blends[i];
        EXPECT_NEAR(mix.pan, expected[i].pan, 1e-6f) << "blend " << blends[i];
    }
    settings.spatialBlend = 1.0f;
    const SpatialMix unheard = ComputeSpatialMix(settings, right4, nullptr);
    EXPECT_EQ(unheard, (SpatialMix{1.0f, -1.0f})) << "without a listener a placed sound is heard flat";
}

class SpatialSourceTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject& ears = GameObject::Create("Camera");
    AudioListener& listener = ears.AddComponent<AudioListener>();
    AudioClipRef second = AudioClip::Create("second", 1000, 1, 1000);
    // This dereferences the pointer unchecked, so the fixture works only while the null backend is
    // the one in use.
    NullAudioBackend& null = *AudioSystem::Null();
};

TEST_F(SpatialSourceTest, AOneShotAtAPointIsHeardFromThereAndCleansUp) {
    // The call makes its own object to carry the source, and the reference is good only until that
    // object is removed. Four units to the left give a gain of 1 / 4 and a pan of -1. The
    // requested volume is kept apart from the distance gain.
    AudioSource& source = AudioSource::PlayClipAtPoint(second, Vector3(-4, 0, 0), 0.8f);
    ASSERT_EQ(null.Started().size(), 1u);
    const NullAudioBackend::Record& record = null.Started()[0];
    EXPECT_FLOAT_EQ(record.voice.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(record.voice.volume, 0.8f);
    EXPECT_FLOAT_EQ(record.spatial.gain, 0.25f);
    EXPECT_FLOAT_EQ(record.spatial.pan, -1.0f);
    EXPECT_EQ(record.voice.sourceId, source.GetInstanceID());
    // The clip lasts one second: at 0.9 s its object must still exist, and at 1.1 s it must be
    // gone.
    world.RunFor(0.9);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    world.RunFor(0.2);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr) << "gone once the clip has ended";
}

TEST_F(SpatialSourceTest, AMovingSourceOrListenerChangesTheMixEachFrame) {
    GameObject& car = GameObject::Create("Car");
    // With the default minimum distance of 1 and a linear fall to 10, a distance of 5.5 gives 4.5
    // / 9 = 0.5. The later move to 3.25 gives 6.75 / 9 = 0.75.
    car.transform().SetPosition(Vector3(0, 0, 5.5f));
    AudioSource& engine = car.AddComponent<AudioSource>();
    engine.spatialBlend = 1.0f;
    engine.rolloffMode = AudioRolloffMode::Linear;
    engine.maxDistance = 10.0f;
    engine.SetLoop(true);
    engine.SetClip(second);
    engine.Play();
    engine.PlayOneShot(second);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(null.Started()[0].spatial.gain, 0.5f);
    car.transform().SetPosition(Vector3(3.25f, 0, 0));
    world.RunFrames(1);
    // The source has two voices, its looping clip and the one-shot, and both must take the new
    // position.
    for (const auto& record : null.Started()) {
        EXPECT_FLOAT_EQ(record.spatial.gain, 0.75f) << "every voice of the source follows it";
        EXPECT_FLOAT_EQ(record.spatial.pan, 1.0f);
    }
    // The car stays at +x, but after half a turn that is the listener's left.
    ears.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(null.Started()[0].spatial.pan, -1.0f) << "turning round swaps the sides";
    ears.SetActive(false);
    world.RunFrames(1);
    EXPECT_EQ(null.Started()[0].spatial, (SpatialMix{1.0f, 0.0f})) << "no active listener: flat";
}

TEST_F(SpatialSourceTest, FlatSourcesKeepTheirBalanceAndDisabledOnesLeaveThePass) {
    AudioSource& music = GameObject::Create("Music").AddComponent<AudioSource>();
    music.panStereo = 0.5f;
    music.SetClip(second);
    music.Play();
    // The balance has to be right in the starting mix, since no frame has run yet to correct it.
    EXPECT_EQ(null.Started()[0].spatial, (SpatialMix{1.0f, 0.5f}));
    // Only the change in the count is checked, so other sources in the pass do not matter.
    const int listed = AudioSpatialPass::Count();
    music.SetEnabled(false);
    EXPECT_EQ(AudioSpatialPass::Count(), listed - 1);
    music.SetEnabled(true);
    EXPECT_EQ(AudioSpatialPass::Count(), listed);
}

TEST_F(SpatialSourceTest, MovingVoicesAllocateNothingPerFrame) {
    AudioSource* sources[8];
    for (int i = 0; i < 8; ++i) {
        sources[i] = &GameObject::Create("Emitter").AddComponent<AudioSource>();
        sources[i]->spatialBlend = 1.0f;
        sources[i]->SetLoop(true);
        sources[i]->SetClip(second);
        sources[i]->Play();
    }
    // Two frames run before counting starts, so buffers that grow on first use do not spoil the
    // result.
    world.RunFrames(2);
    AllocationCounter::Start();
    for (int frame = 0; frame < 30; ++frame) {
        // Moving each source in each frame gives every voice a new mix to compute, so the check
        // covers the full update and not a shortcut for things at rest. The count also takes in
        // the position changes and the rest of the frame.
        for (int i = 0; i < 8; ++i)
            sources[i]->transform().SetPosition(Vector3(float(frame + i), 0, 2));
        world.RunFrames(1);
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

}  // namespace
