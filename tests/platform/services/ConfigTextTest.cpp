/*
 * Checks that ConfigText reads and writes numbers and switches the same way whatever C locale the
 * process runs in. Text goes in through tables of good and bad entries: good ones must give the
 * listed value, and bad ones must throw FormatError instead of yielding a partial or default
 * value. Numbers are also written out and read back to show that nothing is lost. The last test
 * changes the process-wide locale and has to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/services/ConfigText.h"

namespace {

TEST(ConfigTextTest, NumbersReadTheSameWhateverSeparatorTheDefaultWasWrittenWith) {
    struct Case {
        const char* text;
        std::optional<double> expected;  // nullopt: not a number
    };
    // A lone comma counts as the decimal point, so "0,2" reads as 0.2, but grouping is refused:
    // "1,234.5" and "1,2,3" both throw. 1e400 is beyond the range of a double and throws instead
    // of becoming infinity.
    const Case cases[] = {
        {"0.2", 0.2}, {"0,2", 0.2}, {" 1.5\t", 1.5}, {"-3", -3.0},  {"+0.001", 0.001}, {"1e3", 1000.0},
        {"2.", 2.0},  {".5", 0.5},  {"1,234.5", {}}, {"1,2,3", {}}, {"", {}},          {"  ", {}},
        {"abc", {}},  {"0.2x", {}}, {"inf", {}},     {"nan", {}},   {"+-1", {}},       {"1e400", {}},
    };
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_DOUBLE_EQ(ConfigText::ToDouble(c.text), *c.expected) << c.text;
        } else {
            EXPECT_THROW(ConfigText::ToDouble(c.text), ConfigText::FormatError) << c.text;
        }
    }
}

TEST(ConfigTextTest, WholeNumbersAreDecimalAndSixtyFourBit) {
    EXPECT_EQ(ConfigText::ToLong("13579111315"), 13579111315);
    EXPECT_EQ(ConfigText::ToLong(" -42 "), -42);
    EXPECT_EQ(ConfigText::ToLong("+7"), 7);
    EXPECT_EQ(ConfigText::ToLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // The first entry is one above the 64-bit maximum checked above, so it must throw rather than
    // wrap or clamp.
    for (const char* bad : {"9223372036854775808", "2.5", "0,2", "", "0x10", "1e3", "12 3"})
        EXPECT_THROW(ConfigText::ToLong(bad), ConfigText::FormatError) << bad;
}

TEST(ConfigTextTest, SwitchesAreTrueOrFalseInAnyCase) {
    EXPECT_TRUE(ConfigText::ToBool("True"));
    EXPECT_TRUE(ConfigText::ToBool("tRUE"));
    EXPECT_TRUE(ConfigText::ToBool(" true\n"));
    EXPECT_FALSE(ConfigText::ToBool("FALSE"));
    for (const char* bad : {"yes", "1", "0", "", "truthy"})
        EXPECT_THROW(ConfigText::ToBool(bad), ConfigText::FormatError) << bad;
}

TEST(ConfigTextTest, WrittenNumbersReadBackExactly) {
    // 1.0 / 3.0 has no short decimal form, so the exact comparison below holds only if FromDouble
    // writes enough digits to restore the same double.
    for (double value : {0.1, 0.2, 1.0 / 3.0, 1e20, -2.5, 0.0}) {
        std::string text = ConfigText::FromDouble(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(ConfigText::ToDouble(text), value) << text;
    }
    EXPECT_EQ(ConfigText::FromDouble(0.5), "0.5");
    EXPECT_EQ(ConfigText::FromLong(-99), "-99");
    EXPECT_EQ(ConfigText::FromBool(true), "True");
}

TEST(ConfigTextTest, TheDeviceLocaleChangesNothing) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the pointer
    // refers to.
    std::string saved = previous ? previous : "C";
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if ((comma = std::setlocale(LC_ALL, name))) break;
    // A setlocale call that fails leaves the locale as it was, so skipping here needs no restore.
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_DOUBLE_EQ(ConfigText::ToDouble("0.2"), 0.2);
    EXPECT_DOUBLE_EQ(ConfigText::ToDouble("0,2"), 0.2);
    EXPECT_EQ(ConfigText::FromDouble(0.25), "0.25");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
