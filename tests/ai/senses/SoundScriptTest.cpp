/*
 * Checks how a soldier's voice chooses a clip by weight and when it may speak. Clip choice is
 * tested first as a plain function of the draw, then through the component with random draws, and
 * finally the conditions for playing are tested: the chance, a call still sounding and the enabled
 * switch. Tests fill the clip lists and odds by hand and read the result from the audio source on
 * the same object.
 */
#include "ai/senses/SoundScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::SoundClip;
using CombatAI::SoundScript;

// Each clip is 4410 samples at 44100 per second, a tenth of a second long. They share a name, so
// tests tell them apart by the clip object itself.
std::vector<SoundClip> Clips(std::initializer_list<int> weights) {
    std::vector<SoundClip> clips;
    for (int weight : weights)
        clips.push_back({AudioClip::Create("call", 4410, 1, 44100), weight});
    return clips;
}

// Draws run from 0 to the sum of the weights minus 1. With weights 3 and 1, draws 0 to 2 fall to
// the first clip and 3 to the second, while 4 is out of range and gives -1. A weight of 0 owns no
// draw, so draw 0 passes on to the next clip.
TEST(SoundScriptTest, EachClipOwnsAsManyDrawsAsItsWeight) {
    const auto clips = Clips({3, 1});
    const int expected[] = {0, 0, 0, 1};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(CombatAI::PickWeightedClip(clips, r), expected[r]) << "draw " << r;
    EXPECT_EQ(CombatAI::PickWeightedClip(clips, 4), -1);
    const auto withSilentClip = Clips({0, 2});
    EXPECT_EQ(CombatAI::PickWeightedClip(withSilentClip, 0), 1);
}

struct Voice {
    SoundScript* script = nullptr;
    AudioSource* source = nullptr;
};

Voice MakeVoice() {
    GameObject& agent = GameObject::Create("Soldier");
    Voice voice;
    // The source is added before the script, so it is already on the object when the script
    // arrives.
    voice.source = &agent.AddComponent<AudioSource>();
    voice.script = &agent.AddComponent<SoundScript>();
    return voice;
}

TEST(SoundScriptTest, WeightsThreeAndOnePlayTheFirstClipThreeTimesAsOften) {
    TestWorld world;
    Voice voice = MakeVoice();
    voice.script->spottedTargetAudio = Clips({3, 1});
    voice.script->oddsToPlaySpottedTargetAudio = 1.0f;
    int first = 0;
    int second = 0;
    for (int i = 0; i < 4000; ++i) {
        voice.script->PlaySpottedAudio();
        ASSERT_TRUE(voice.source->isPlaying());
        first += voice.source->clip() == voice.script->spottedTargetAudio[0].audioClip ? 1 : 0;
        second += voice.source->clip() == voice.script->spottedTargetAudio[1].audioClip ? 1 : 0;
        // A clip still sounding would block the next call, and the loop would then count the same
        // draw again.
        voice.source->Stop();
    }
    EXPECT_EQ(first + second, 4000);
    // The draws are random, so the ratio may lie between 2.7 and 3.3. That lets the second clip
    // play roughly 930 to 1081 times around the expected 1000.
    EXPECT_NEAR(double(first) / second, 3.0, 0.3);
}

TEST(SoundScriptTest, OneCallAtATimeAndOnlyWhenTheChanceFalls) {
    TestWorld world;
    Voice voice = MakeVoice();
    voice.script->deathAudio = Clips({1});
    voice.script->damagedAudio = Clips({1});
    voice.script->oddsToPlayDeathAudio = 1.0f;
    voice.script->oddsToPlayDamagedAudio = 0.0f;
    voice.script->PlayDamagedAudio();
    EXPECT_FALSE(voice.source->isPlaying());
    // Sent by name, as the rest of the object would receive it, so this also covers the script's
    // handler for the death message.
    voice.script->gameObject().SendMessage("OnAIDeath");
    EXPECT_TRUE(voice.source->isPlaying());
    EXPECT_EQ(voice.source->clip(), voice.script->deathAudio[0].audioClip);

    // Still speaking: a second call waits its turn.
    voice.script->reloadAudio = Clips({1});
    voice.script->oddsToPlayReloadAudio = 1.0f;
    voice.script->PlayReloadAudio();
    EXPECT_EQ(voice.source->clip(), voice.script->deathAudio[0].audioClip);

    // Stopped first, so that the silence checked below comes from the switch and not from a call
    // still in progress.
    voice.source->Stop();
    voice.script->audioEnabled = false;
    voice.script->PlayReloadAudio();
    EXPECT_FALSE(voice.source->isPlaying());
}

}  // namespace
