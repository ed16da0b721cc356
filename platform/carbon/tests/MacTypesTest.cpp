/*
 * Checks that four-character codes hold their first character in the top byte, so T, E, X, T give
 * 0x54455854, and that text of another length is refused.
 */
#include "platform/carbon/MacTypes.h"

#include <gtest/gtest.h>

TEST(FourCharCode, TextAndCodeRoundTrip)
{
    static_assert(FourCC("TEXT") == 0x54455854);
    const struct {
        FourCharCode code;
        const char* text;
    } cases[] = {
        { FourCC("TEXT"), "TEXT" },
        { FourCC("ID  "), "ID  " },
        { FourCC("core"), "core" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FourCCToString(c.code), c.text);
        EXPECT_EQ(FourCCFromString(c.text), c.code);
    }
    EXPECT_EQ(FourCCToString(0x00414243), "\\x00ABC");
    EXPECT_FALSE(FourCCFromString("abc"));
    EXPECT_FALSE(FourCCFromString("abcde"));
}
