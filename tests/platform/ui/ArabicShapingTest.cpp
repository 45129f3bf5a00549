/*
 * Checks that Arabic letters are replaced by the joined forms their neighbours call for, and that
 * ShapeForDisplay also puts the result into left-to-right drawing order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ArabicShaping.h"

namespace {

TEST(ArabicShapingTest, LettersTakeTheirJoinedForms) {
    struct Case {
        const char* text;
        const char* shaped;
        const char* why;
    };
    // Expected strings are in reading order, so the first code point belongs to the first letter
    // read.
    const Case cases[] = {
        {"بيت", "\uFE91\uFEF4\uFE96", "initial, medial and final forms"},
        // seen initial, then lam-alef as one final ligature, then meem alone (alef never joins onward)
        {"سلام", "\uFEB3\uFEFC\uFEE1", "a lam-alef ligature inside a word"},
        {"لا", "\uFEFB", "lam and alef alone become the isolated ligature"},
        {"ب", "\uFE8F", "a lone letter is isolated"},
        {"Play 1", "Play 1", "other scripts pass unchanged"},
        {"", "", "empty stays empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArabicShaping::Shape(c.text), c.shaped) << c.why;
}

TEST(ArabicShapingTest, DisplayOrderRunsRightToLeft) {
    EXPECT_EQ(ArabicShaping::ShapeForDisplay("بيت"), "\uFE96\uFEF4\uFE91");
    // The number ends up left of the word, whose letters are reversed. Alef does not join onward,
    // so the lam after it takes its initial form.
    EXPECT_EQ(ArabicShaping::ShapeForDisplay("العب 2"), "2 \uFE90\uFECC\uFEDF\uFE8D")
        << "digits keep their place";
    EXPECT_EQ(ArabicShaping::ShapeForDisplay("abc"), "abc");
}

}  // namespace
