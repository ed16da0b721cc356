#include "platform/carbon/LocalString.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalString, TakesMacRomanWhenItCanAndUTF8WhenItCannot)
{
    const struct {
        QString text;
        TextEncoding encoding;
        std::size_t bytes;
    } cases[] = {
        { "Logo.tif", TextEncoding::MacRoman, 8 },
        { QString::fromUtf8("Café – Bild.jpg"), TextEncoding::MacRoman, 15 },
        { QString::fromUtf8("東京.jpg"), TextEncoding::UTF8, 10 },
        { QString::fromUtf8("Zürich Ω ☃.png"), TextEncoding::UTF8, 18 },
        { "", TextEncoding::MacRoman, 0 },
    };
    for (const auto& c : cases) {
        const LocalString local = LocalString::fromQString(c.text);
        EXPECT_EQ(local.encoding, c.encoding) << c.text.toStdString();
        EXPECT_EQ(local.bytes().size(), c.bytes) << c.text.toStdString();
        // Read back as itself, whichever encoding it took.
        EXPECT_EQ(local.toQString(), c.text);
    }
}

TEST(LocalString, LongTextsAreCutAt254BytesBetweenCharacters)
{
    // 300 ASCII characters: 254 of them.
    EXPECT_EQ(LocalString::fromQString(QString(300, u'a')).toQString(), QString(254, u'a'));
    // 253 ASCII characters and then three-byte characters: the first one would end past 254,
    // so the cut comes before it rather than inside it.
    const QString mixed = QString(253, u'a') + QString::fromUtf8("東京");
    const LocalString cut = LocalString::fromQString(mixed);
    EXPECT_EQ(cut.encoding, TextEncoding::UTF8);
    EXPECT_EQ(cut.bytes().size(), 253u);
    EXPECT_EQ(cut.toQString(), QString(253, u'a'));
    // A four-byte character (a surrogate pair in UTF-16) is kept whole or not at all.
    const QString emoji = QString(251, u'b') + QString::fromUtf8("😀😀");
    const LocalString four = LocalString::fromQString(emoji);
    EXPECT_EQ(four.bytes().size(), 251u);
    EXPECT_EQ(LocalString::fromQString(QString(250, u'b') + QString::fromUtf8("😀😀")).toQString(),
        QString(250, u'b') + QString::fromUtf8("😀"));
}

TEST(LocalString, ComparesAsTextAcrossEncodings)
{
    const LocalString roman = LocalString::fromQString(QString::fromUtf8("Café.jpg"));
    LocalString utf8;
    SetPascalBytes(utf8.text, "Caf\xC3\xA9.jpg");
    utf8.encoding = TextEncoding::UTF8;
    EXPECT_EQ(roman, utf8);
    // The same bytes read in the two encodings are two texts.
    LocalString sameBytes = utf8;
    sameBytes.encoding = TextEncoding::MacRoman;
    EXPECT_FALSE(sameBytes == utf8);
    EXPECT_EQ(LocalString::fromMacRoman("\x8E"), LocalString::fromQString(QString::fromUtf8("é")));
}

} // namespace
