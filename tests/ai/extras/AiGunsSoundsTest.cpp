/*
 * Checks the sound lookup by gun index, where an empty slot and an index past either end of the
 * table both give a null clip.
 */
#include <gtest/gtest.h>

#include "ai/extras/AiGunsSounds.h"

namespace {

TEST(AiGunsSoundsTest, AGunIndexOutsideTheTableHasNoSound) {
    CombatAI::AiGunsSounds table;
    const AudioClipRef rifle = AudioClip::Create("rifle", 800, 1, 8000);
    table.sounds = {nullptr, rifle};
    EXPECT_EQ(table.Sound(1), rifle);
    EXPECT_EQ(table.Sound(0), nullptr);
    EXPECT_EQ(table.Sound(2), nullptr);
    EXPECT_EQ(table.Sound(-1), nullptr);
}

}  // namespace
