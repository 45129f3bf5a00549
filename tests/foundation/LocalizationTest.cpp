/*
 * Checks how translated labels pick up the current language and follow its changes. A label holds
 * one text per language index. LocalizationManager holds the index and a container of registered
 * labels, and SetLanguage carries a new index to them, while a label enabled later reads the
 * current one. The second fixture drives the same path through button presses, with the choice
 * kept in PlayerPrefs and marked in the button row. The last test checks the table that supplies
 * the texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ArabicDefault.h"
#include "foundation/AudioManager.h"
#include "foundation/LanguageChanger.h"
#include "foundation/LanugageSelectionManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/LocalizedText.h"
#include "foundation/ManualLocalizedText.h"
#include "foundation/TranslationTable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/ArabicShaping.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIPress.h"
#include "tests/support/TestWorld.h"

namespace {

// The position is the language index; index 4, the Arabic entry, is the one that must be shaped
// before it is shown.
const std::vector<std::string> kPlay{"Play", "Jugar", "Jouer", "Jogar", "العب"};

class LocalizationTest : public ::testing::Test {
protected:
    TestWorld world;

    // A label object with its text and translation component, as a scene would build it (everything
    // set before the object wakes); active unless told otherwise.
    template <class Translated>
    Translated& Label(const char* name, bool active = true) {
        GameObject& object = GameObject::Create(name);
        object.SetActive(false);
        object.AddComponent<Text>().SetText("authored");
        auto& translated = object.AddComponent<Translated>();
        // Must be set before SetActive below, because a label replaces its authored text as soon
        // as it is enabled.
        translated.Translations = kPlay;
        object.SetActive(active);
        return translated;
    }
    // The label needs a Text on the same object, since the pointer is dereferenced without a
    // check.
    static Text& TextOf(Behaviour& label) { return *label.GetComponent<Text>(); }
};

TEST_F(LocalizationTest, ALabelShowsTheCurrentLanguageWhenEnabledAndFollowsChanges) {
    // The language is chosen before the label exists, so its first text can only come from its own
    // enabling and not from a broadcast.
    LocalizationManager::SetLanguageVal(2);
    auto& label = Label<LocalizedText>("Play");
    EXPECT_EQ(TextOf(label).text(), "Jouer");
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(TextOf(label).text(), "Jugar");
    EXPECT_EQ(LocalizationManager::GetLanguage(), 1);
}

TEST_F(LocalizationTest, OnlyIndexFourIsShaped) {
    auto& label = Label<LocalizedText>("Play");
    for (int i = 0; i < 5; ++i) {
        LocalizationManager::SetLanguage(i);
        const std::string expected = i == 4 ? ArabicShaping::Shape(kPlay[4]) : kPlay[std::size_t(i)];
        EXPECT_EQ(TextOf(label).text(), expected) << "language " << i;
    }
    EXPECT_NE(ArabicShaping::Shape(kPlay[4]), kPlay[4]) << "shaping changes Arabic text";
}

TEST_F(LocalizationTest, ALanguageBeyondALabelsTranslationsShowsTheFirstEntry) {
    // Three kinds of index outside the list follow: 7 against five entries, 4 against two entries,
    // and -1. Each must fall back to entry 0.
    PlayerPrefs::SetInt(LocalizationManager::kStoreKey, 7);  // from a later version's button row
    LocalizationManager::SetLanguageVal(PlayerPrefs::GetInt(LocalizationManager::kStoreKey));
    auto& label = Label<LocalizedText>("Play");
    EXPECT_EQ(TextOf(label).text(), "Play");
    label.Translations = {"Back", "Atrás"};
    LocalizationManager::SetLanguage(4);
    EXPECT_EQ(TextOf(label).text(), "Back") << "no Arabic entry: the first, unshaped";
    LocalizationManager::SetLanguage(-1);
    EXPECT_EQ(TextOf(label).text(), "Back");
}

TEST_F(LocalizationTest, ALabelRegistersOncePerEnableAndLeavesWhenDisabled) {
    auto& label = Label<LocalizedText>("Play");
    label.SetEnabled(false);
    EXPECT_EQ(LocalizationManager::LocalContainer.Count(), 0);
    LocalizationManager::SetLanguage(3);
    EXPECT_EQ(TextOf(label).text(), "Play") << "a disabled label does not follow";
    label.SetEnabled(true);
    EXPECT_EQ(TextOf(label).text(), "Jogar") << "and catches up when enabled again";
    EXPECT_EQ(LocalizationManager::LocalContainer.Count(), 1);
    // Deactivating the object has to undo the registration just as disabling the component does,
    // or the label would be counted twice after it comes back.
    label.gameObject().SetActive(false);
    label.gameObject().SetActive(true);
    EXPECT_EQ(LocalizationManager::LocalContainer.Count(), 1);
}

TEST_F(LocalizationTest, ALabelOnAnInactiveObjectKeepsItsAuthoredText) {
    // The two labels stay unchanged for different reasons. This one never woke, so it still has
    // its authored text. The manual one woke once and took language 0, then was passed over by the
    // broadcast.
    auto& hidden = Label<LocalizedText>("Hidden", false);
    auto& manual = Label<ManualLocalizedText>("Manual");
    manual.gameObject().SetActive(false);
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(TextOf(hidden).text(), "authored");
    EXPECT_EQ(TextOf(manual).text(), "Play") << "registered, but its object is inactive";
}

TEST_F(LocalizationTest, AManualLabelStaysRegisteredWhileDisabled) {
    auto& manual = Label<ManualLocalizedText>("Manual");
    // Disabling only the component leaves the object active, so a manual label still gets the
    // broadcast, where a LocalizedText would have left the container.
    manual.SetEnabled(false);
    LocalizationManager::SetLanguage(2);
    EXPECT_EQ(TextOf(manual).text(), "Jouer");
    manual.SetEnabled(true);
    manual.SetEnabled(false);
    manual.SetEnabled(true);
    EXPECT_EQ(LocalizationManager::LocalContainer.Count(), 1) << "it registers on its first enable only";
}

TEST_F(LocalizationTest, ADestroyedLabelIsPassedOver) {
    auto& manual = Label<ManualLocalizedText>("Manual");
    auto& other = Label<ManualLocalizedText>("Other");
    Object::Destroy(manual.gameObject());
    // Runs a frame so that the destruction has taken effect before the broadcast.
    world.RunFrames(1);
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(TextOf(other).text(), "Jugar");
    // Counted after the broadcast, so the test does not settle whether the dead entry leaves on
    // destruction or during the broadcast.
    EXPECT_EQ(LocalizationManager::LocalContainer.Count(), 1);
}

TEST_F(LocalizationTest, ArabicDefaultAlwaysShowsItsTextShaped) {
    GameObject& object = GameObject::Create("Arabic");
    object.SetActive(false);
    auto& text = object.AddComponent<Text>();
    // Set while the object is inactive, so the text is in place when the component wakes.
    object.AddComponent<ArabicDefault>().Text = "اللغة";
    object.SetActive(true);
    EXPECT_EQ(text.text(), ArabicShaping::Shape("اللغة"));
}

// Boots a menu scene with the language row and one translated label, so that tests can press the
// buttons by name and see the effect on both.
class LanguageButtonsTest : public LocalizationTest {
protected:
    LanugageSelectionManager* row = nullptr;
    void SetUp() override {
        // The builder stores the row it creates in the fixture, so the pointer is usable only
        // while that scene's row exists.
        SceneManager::RegisterScene("Menu", [this] {
            AudioManager::Create();
            row = &LanugageSelectionManager::CreateRow();
            GameObject& label = GameObject::Create("PlayLabel");
            label.AddComponent<Text>();
            // Find returns null for an unknown key, so the key used here must be in the table.
            label.AddComponent<LocalizedText>().Translations = *TranslationTable::Find("Play");
        });
        world.Boot("Menu");
        // Drops whatever was recorded while booting, so the list of started sounds holds only what
        // the presses cause.
        AudioSystem::Null()->ClearRecords();
    }
    // A button shows its first child when selected and its second when not. Checking both catches
    // a button that shows the two at once or neither.
    bool Selected(int n) const {
        const Transform& button = row->Buttons[std::size_t(n)]->transform();
        return button.GetChild(0)->gameObject().activeSelf() &&
               !button.GetChild(1)->gameObject().activeSelf();
    }
};

TEST_F(LanguageButtonsTest, ChoosingALanguageClicksSwitchesEveryLabelAndRemembersIt) {
    EXPECT_TRUE(Selected(0)) << "nothing stored: the first language";
    ASSERT_TRUE(UIPress::Press("Language4"));
    EXPECT_EQ(world.Find("PlayLabel")->GetComponent<Text>()->text(), ArabicShaping::Shape("العب"));
    // The key is spelled out, so a change to the stored name, which would lose choices already
    // saved, fails here.
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage"), 4);
    EXPECT_EQ(LocalizationManager::CurrentLangauge, 4);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(Selected(n), n == 4) << n;
    ASSERT_EQ(AudioSystem::Null()->Started().size(), 1u);
    EXPECT_EQ(AudioSystem::Null()->Started()[0].voice.clip->name(), "normalClick");

    Text& label = *world.Find("PlayLabel")->GetComponent<Text>();
    // Overwriting the text makes a repeated broadcast visible: pressing the button that is already
    // chosen must bring the translation back.
    label.SetText("scribbled");
    ASSERT_TRUE(UIPress::Press("Language4"));
    EXPECT_EQ(label.text(), ArabicShaping::Shape("العب")) << "the same language is broadcast again";
    ASSERT_TRUE(UIPress::Press("Language1"));
    EXPECT_EQ(label.text(), "Jugar");
    EXPECT_TRUE(Selected(1));
}

TEST_F(LanguageButtonsTest, TheRowShowsTheStoredChoiceWhenItStarts) {
    PlayerPrefs::SetInt("SelectedLanguage", 2);
    // The row has already started in SetUp, so the reset is called directly. Only the stored value
    // has changed, which shows that the row takes its choice from there.
    row->ResetButtons();
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(Selected(n), n == 2) << n;
    EXPECT_EQ(row->Buttons[4]->transform().Find("Label")->gameObject().GetComponent<Text>()->text(),
              ArabicShaping::Shape("العربية"))
        << "each button names its language in that language";
}

TEST(TranslationTableTest, EveryLabelHasATextInEveryLanguageTheButtonsOffer) {
    TestWorld world;
    const auto& languages = TranslationTable::Languages();
    // Stops the test on a wrong count, since index 4 is read below.
    ASSERT_EQ(languages.size(), 5u) << "index 4 is Arabic";
    EXPECT_EQ(languages[0], "English");
    EXPECT_EQ(languages[4], "العربية");
    const std::vector<std::string> keys = TranslationTable::Keys();
    EXPECT_GE(keys.size(), 20u);
    for (const std::string& key : keys) {
        const auto* texts = TranslationTable::Find(key);
        ASSERT_NE(texts, nullptr);
        // Texts and languages are matched by index alone. With an entry missing, a label would
        // show its first text for the last language.
        ASSERT_EQ(texts->size(), languages.size()) << key;
        for (const std::string& text : *texts)
            EXPECT_FALSE(text.empty()) << key;
        EXPECT_EQ((*texts)[0], key) << "labels are keyed by their English text";
    }
    EXPECT_EQ(TranslationTable::Find("No such label"), nullptr);
}

}  // namespace
