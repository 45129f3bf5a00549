/*
 * Checks the wording of the on-screen labels and when they rewrite it. A test makes a label beside
 * a text component, sets its public values, runs a frame so the label can compare and write, and
 * reads the text back. No level or player is needed, only the bare test world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/tools/KitLabels.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

// The members are public because the case functions below reach them through a reference to this
// class. A test body is a derived class, and protected members can't be used there through a base
// reference.
class KitLabelsTest : public ::testing::Test {
public:
    TestWorld world;

    // The Text is added first, so the label has something to write to from its first frame.
    template <class Label>
    Label& Make() {
        GameObject& object = GameObject::Create("Label");
        object.AddComponent<Text>();
        return object.AddComponent<Label>();
    }
    static std::string Shown(const KitLabel& label) { return label.uiTextComponent->text(); }
};

TEST_F(KitLabelsTest, EachLabelWordsItsValues) {
    // Each case brings its own function because the labels differ in type and fields. The function
    // returns the text, so one loop can compare them all.
    struct Case {
        const char* what;
        std::function<std::string(KitLabelsTest&)> show;
        const char* expected;
    };
    const Case cases[] = {
        {"ammo with magazines",
         [](KitLabelsTest& t) {
             auto& l = t.Make<AmmoText>();
             l.ammoGui = 12;
             l.ammoGui2 = 48;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Ammo : 12 / 48"},
        {"ammo without",
         [](KitLabelsTest& t) {
             auto& l = t.Make<AmmoText>();
             // The values are the same as in the case before. Without magazines only the second
             // one is shown, so 48 remains and 12 disappears.
             l.ammoGui = 12;
             l.ammoGui2 = 48;
             l.showMags = false;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Ammo : 48"},
        {"health below zero hidden",
         [](KitLabelsTest& t) {
             auto& l = t.Make<HealthText>();
             l.healthGui = -5;
             // Turning this off shows -5 as 0. The next case leaves the flag alone and gets -5, so
             // negative health is shown by default.
             l.showNegativeHP = false;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Health : 0"},
        {"health below zero shown",
         [](KitLabelsTest& t) {
             auto& l = t.Make<HealthText>();
             l.healthGui = -5;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Health : -5"},
        {"health with a fraction",
         [](KitLabelsTest& t) {
             auto& l = t.Make<HealthText>();
             l.healthGui = 57.5f;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Health : 57.5"},
        {"hunger",
         [](KitLabelsTest& t) {
             auto& l = t.Make<HungerText>();
             l.hungerGui = 30;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Hunger : 30"},
        {"thirst",
         [](KitLabelsTest& t) {
             auto& l = t.Make<ThirstText>();
             l.thirstGui = 0.25f;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Thirst : 0.25"},
        {"warm-up halves to even, down",
         [](KitLabelsTest& t) {
             auto& l = t.Make<WarmupText>();
             // A half goes to the even neighbour: 2.5 gives 2 here and 3.5 gives 4 in the next
             // case. It takes both to pin the rule down, since cutting off the fraction would give
             // 3 for 3.5 and rounding halves up would give 3 for 2.5.
             l.warmupGui = 2.5f;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Warmup Time : 2"},
        {"warm-up halves to even, up",
         [](KitLabelsTest& t) {
             auto& l = t.Make<WarmupText>();
             l.warmupGui = 3.5f;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Warmup Time : 4"},
        {"a wave comes",
         [](KitLabelsTest& t) {
             auto& l = t.Make<WarmupText>();
             l.waveBegins = true;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "INCOMING WAVE"},
        {"complete wins over coming",
         [](KitLabelsTest& t) {
             auto& l = t.Make<WarmupText>();
             // Both flags are set at once to fix their precedence.
             l.waveBegins = l.waveComplete = true;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "WAVE COMPLETE"},
        {"wave",
         [](KitLabelsTest& t) {
             auto& l = t.Make<WaveText>();
             l.waveGui = 3;
             l.waveGui2 = 7;
             t.world.RunFrames(1);
             return Shown(l);
         },
         "Wave 3 - Remaining : 7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.show(*this), c.expected) << c.what;
}

TEST_F(KitLabelsTest, ALabelRewritesOnlyWhenAValueChangesAndTheFirstFrameAlwaysWrites) {
    auto& wave = Make<WaveText>();
    wave.textColor = Color::red;
    world.RunFrames(1);
    EXPECT_EQ(Shown(wave), "Wave 0 - Remaining : 0") << "zero is written, as nothing was shown before";
    EXPECT_EQ(wave.uiTextComponent->color(), Color::red);
    // Text written from outside shows whether the label writes again. It survives two frames with
    // unchanged values, and then a change to one value replaces the whole line.
    wave.uiTextComponent->SetText("scribbled");
    world.RunFrames(2);
    EXPECT_EQ(Shown(wave), "scribbled");
    wave.waveGui2 = 4;
    world.RunFrames(1);
    EXPECT_EQ(Shown(wave), "Wave 0 - Remaining : 4");
}

}  // namespace
