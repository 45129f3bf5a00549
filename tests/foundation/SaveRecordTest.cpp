/*
 * Pins the stored XML form of the settings record and the rules for reading it back, without a
 * store or a cipher. Records go through Serialize and Deserialize, and the results are compared
 * with exact text, field by field as bits, or with a record whose expected fields are set by hand.
 * A missing or malformed field costs only that field, while text that is not a whole record gives
 * no result at all.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/InvariantNumber.h"
#include "foundation/SaveState.h"

namespace {

// Compared character for character, so field order, two-space indents, line feeds and the lack of
// a final newline all count.
const char* const kNewRecordXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <loadFirstTime>0</loadFirstTime>\n"
    "  <cash>0</cash>\n"
    "  <soundFxVolume>0.75</soundFxVolume>\n"
    "  <backgroundVolume>0.15</backgroundVolume>\n"
    "  <autoShoot>1</autoShoot>\n"
    "  <controlSensitivity>1.5</controlSensitivity>\n"
    "  <weaponUnlocked>0</weaponUnlocked>\n"
    "  <weaponEquipped>0</weaponEquipped>\n"
    "  <selectedWeaponIndex>0</selectedWeaponIndex>\n"
    "  <nextButtonPressed>0</nextButtonPressed>\n"
    "  <playAgainButtonPressed>0</playAgainButtonPressed>\n"
    "  <gamePlayLoadoutButtonPressed>0</gamePlayLoadoutButtonPressed>\n"
    "  <nameEntryPanelSeen>0</nameEntryPanelSeen>\n"
    "  <isRated>0</isRated>\n"
    "  <medicKit>0</medicKit>\n"
    "  <grenade>0</grenade>\n"
    "  <invulnerable>0</invulnerable>\n"
    "  <count>0</count>\n"
    "  <sprintSpeed>7.5</sprintSpeed>\n"
    "</SaveState>";

// Every field set to a value no other field holds, floats that need all their digits.
SaveState Distinct() {
    SaveState s;
    s.loadFirstTime = 1;
    // Spelled as a subtraction because 2147483648 does not fit a 32-bit int, so the plain negated
    // literal would have a wider type.
    s.cash = -2147483647 - 1;
    s.soundFxVolume = 0.1f;
    s.backgroundVolume = 1.0f / 3.0f;
    s.autoShoot = 0;
    s.controlSensitivity = 16777216.0f;
    s.weaponUnlocked = -1;
    s.weaponEquipped = 7;
    s.selectedWeaponIndex = 26;
    s.nextButtonPressed = 2;
    s.playAgainButtonPressed = 3;
    s.gamePlayLoadoutButtonPressed = 4;
    s.nameEntryPanelSeen = 5;
    s.isRated = 6;
    s.medicKit = 8;
    s.grenade = 9;
    s.invulnerable = 10;
    s.count = 2147483647;
    // The smallest positive float, which a parser that flushes tiny values to zero would lose.
    s.sprintSpeed = std::numeric_limits<float>::denorm_min();
    return s;
}

// Walks the record's own field table, so a field added to the table is compared without a change
// here. Floats are compared by their bits because == treats -0.0 and 0.0 as equal.
void ExpectSameBits(const SaveState& a, const SaveState& b) {
    for (const XmlField<SaveState>& field : SaveState::XmlFields()) {
        // get_if gives a pointer to the stored member pointer, so a.**i first dereferences it and
        // then selects the field.
        if (auto* i = std::get_if<std::int32_t SaveState::*>(&field.member))
            EXPECT_EQ(a.**i, b.**i) << field.name;
        else {
            auto member = std::get<float SaveState::*>(field.member);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a.*member), std::bit_cast<std::uint32_t>(b.*member))
                << field.name << ": " << a.*member << " vs " << b.*member;
        }
    }
}

TEST(SaveRecord, ANewRecordHasItsExactStoredForm) {
    EXPECT_EQ(Helper::Serialize(SaveState{}), kNewRecordXml);
    auto read = Helper::Deserialize<SaveState>(kNewRecordXml);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, SaveState{});
}

TEST(SaveRecord, EveryFieldSurvivesARoundTripBitForBit) {
    SaveState written = Distinct();
    auto read = Helper::Deserialize<SaveState>(Helper::Serialize(written));
    ASSERT_TRUE(read);
    ExpectSameBits(*read, written);

    // Covers the sign of zero, the largest finite float, the smallest normal one and both
    // infinities, beside decimals that have no exact binary form.
    for (float awkward : {-0.0f, 0.3f, 3.4028235e38f, 1.17549435e-38f, 123456.789f, -7.0e-5f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SaveState s;
        s.controlSensitivity = awkward;
        auto back = Helper::Deserialize<SaveState>(Helper::Serialize(s));
        ASSERT_TRUE(back) << awkward;
        ExpectSameBits(*back, s);
    }
}

TEST(SaveRecord, FloatsAreWrittenInTheirShortestInvariantForm) {
    struct Case {
        float value;
        const char* text;
    };
    // A whole value loses its decimal point, 7.0 giving 7, and a large one takes an exponent with
    // a capital E and a sign.
    for (const Case& c : {Case{0.75f, "0.75"}, Case{0.15f, "0.15"}, Case{1.5f, "1.5"}, Case{7.5f, "7.5"},
                          Case{7.0f, "7"}, Case{0.1f, "0.1"}, Case{-2.25f, "-2.25"}, Case{1e20f, "1E+20"},
                          Case{std::numeric_limits<float>::infinity(), "INF"}}) {
        EXPECT_EQ(InvariantNumber::FormatFloat(c.value), c.text);
    }
    EXPECT_EQ(InvariantNumber::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    // NaN is not equal to itself, so isnan has to do the check.
    EXPECT_TRUE(std::isnan(*InvariantNumber::ParseFloat("NaN")));
}

TEST(SaveRecord, TheReaderForcesUtf8AndIgnoresWhatItDoesNotKnow) {
    // A declaration that names UTF-16 over UTF-8 bytes, an unknown element, a missing field, an attribute,
    // white space around numbers, and fields in another order.
    const char* xml =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
        "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
        "  <sprintSpeed> 9.25 </sprintSpeed>\r\n"
        "  <playerName>J\xc3\xa9r\xc3\xb4me</playerName>\r\n"
        "  <cash extra=\"1\">42</cash>\r\n"
        "  <!-- a comment -->\r\n"
        "  <autoShoot>0</autoShoot>\r\n"
        "</SaveState>";
    auto read = Helper::Deserialize<SaveState>(xml);
    ASSERT_TRUE(read);
    // Starts from the new-record values, which is what the fields missing from the text must read
    // as.
    SaveState expected;
    expected.sprintSpeed = 9.25f;
    expected.cash = 42;
    expected.autoShoot = 0;
    EXPECT_EQ(*read, expected);
}

TEST(SaveRecord, TextThatIsNotARecordIsRejected) {
    for (const char* text : {
             "", "not xml at all",
             "<SaveState><cash>1</cash>",      // unclosed
             "<Other><cash>1</cash></Other>",  // another record
         }) {
        EXPECT_FALSE(Helper::Deserialize<SaveState>(text)) << text;
    }
}

// A field that is not a number of its type costs only itself.
TEST(SaveRecord, AFieldThatIsNotANumberReadsAsItsNewRecordValue) {
    struct Case {
        const char* field;
        const char* text;
    };
    // A fraction for an integer field is refused, not cut to 1. 2147483648 is one above the
    // largest 32-bit value. Lowercase inf is refused although infinity is written as INF and reads
    // back, so letter case counts.
    const Case cases[] = {
        {"cash", "one"},        {"cash", "1.5"},         // not an integer
        {"cash", "2147483648"},                          // out of range
        {"cash", ""},           {"sprintSpeed", "7,5"},  // a locale's decimal comma
        {"sprintSpeed", "inf"},
    };
    for (const Case& c : cases) {
        // The bad field sits between two good ones, both unlike their defaults (1 against 0, then
        // 0 against 1), so the check fails if reading stops at it.
        const std::string xml = std::string("<SaveState><loadFirstTime>1</loadFirstTime><") + c.field + ">" +
                                c.text + "</" + c.field + "><autoShoot>0</autoShoot></SaveState>";
        std::vector<std::string> unreadable;
        auto read = Helper::Deserialize<SaveState>(xml, &unreadable);
        ASSERT_TRUE(read) << xml;
        SaveState expected;
        expected.loadFirstTime = 1;
        expected.autoShoot = 0;
        EXPECT_EQ(*read, expected) << xml;
        EXPECT_EQ(unreadable, std::vector<std::string>{c.field}) << xml;
    }
}

}  // namespace
