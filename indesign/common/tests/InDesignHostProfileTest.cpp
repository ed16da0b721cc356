/*
 * Checks that LeadingIntegerValue passes over a leading space, takes an optional sign and the
 * digits after it, stops at the first other character, and gives 0 when no number comes first.
 */
#include "indesign/common/InDesignHostProfile.h"

#include <gtest/gtest.h>

namespace {

TEST(InDesignHostProfile, VersionsReadAsTheNumberTheyStartWith)
{
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {
        { "11", 11 },
        { "11.0.1", 11 },
        { " 9", 9 },
        { "1.", 1 },
        { "+7", 7 },
        { "-3", -3 },
        { "x11", 0 },
        { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingIntegerValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
