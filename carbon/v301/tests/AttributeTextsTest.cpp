// Version 3.01's attribute texts come from its own strings list: formats, colours, statuses,
// sizes, units, print status and a missing application, and its not-available texts.
#include "carbon/v301/AttributeTexts.h"

#include "carbon/v301/tests/HostedOrvella301.h"

#include <gtest/gtest.h>

#include <functional>

namespace carbon::v301 {
namespace {

using carbon::test::HostedOrvella301;
using namespace v5;

// Wraps the call under test, which writes into a host string, so that the cases can compare Qt
// strings.
QString text(const picinfo& record, std::int16_t attribute)
{
    LocalString value;
    GetPictureAttributeString(attribute, record, value);
    return value.toQString();
}

TEST(AttributeTexts301, TheWordsAreThoseOfItsOwnStringsList)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    ASSERT_TRUE(hosted.active());
    // Builds a setter for a cell's two values. The second matters for kOtherFormat and
    // kApplication, where it holds four characters as one number: 0x424D5066 is the bytes 42 4D 50
    // 66, "BMPf", and 0x41424344 is "ABCD".
    const auto value = [](std::int32_t first, std::int32_t second = 0) {
        return [=](PictureCell& cell) {
            cell.value[0] = first;
            cell.value[1] = second;
        };
    };
    // The two file sizes sit on either side of the change of unit: 10490880 is 10245 times 1024
    // and still shows in K, while one byte more shows as 10M. The trailing spaces are part of the
    // expected texts.
    const struct {
        std::int16_t attribute;
        std::function<void(PictureCell&)> set;
        const char* text;
    } cases[] = {
        { kFormat, value(kPICT), "PICT" },
        { kFormat, value(kEPS), "EPS" },
        { kFormat, value(kTIFFLZW), "TIFF LZW" },
        { kFormat, value(kEPSDCS), "EPS DCS" },
        { kFormat, value(kEPSJPEG), "EPS JPEG" },
        { kFormat, value(kOtherFormat, 0x424D5066), "BMPf" },
        { kFormat, value(kPNG), "PNGf" },
        { kColorModel, value(kBitmap), "Bitmap" },
        { kColorModel, value(kMultichannel), "Multichannel" },
        { kColorModel, value(kUnknownModel), "" },
        { kLinkStatus, value(0), "OK" },
        { kLinkStatus, value(1), "Missing" },
        { kLinkStatus, value(8), "XT Missing" },
        { kLinkStatus, value(9), "Error" },
        { kLinkStatus, value(-1), "Error" },
        { kFileSize, value(10490880), "10245K " },
        { kFileSize, value(10490881), "10M " },
        { kResolution, value(300), "300 dpi " },
        { kPrintStatus, value(0), "Print" },
        { kPrintStatus, value(1), "Suppress Printout" },
        { kApplication, value(1, 0x41424344), "Missing: 'ABCD'" },
    };
    for (const auto& c : cases) {
        // Two cases share the text "Error", so a failure there does not tell status 9 from -1 by
        // its trace.
        SCOPED_TRACE(c.text);
        picinfo record {};
        // The state has to be valid, or the text for an unavailable cell would be returned in
        // place of the value's.
        record[c.attribute].state = kCellValid;
        c.set(record[c.attribute]);
        EXPECT_EQ(text(record, c.attribute), QString::fromLatin1(c.text));
    }
}

TEST(AttributeTexts301, ACellNotAvailableShowsItsStatesText)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    ASSERT_TRUE(hosted.active());
    const struct {
        std::uint8_t state;
        QString text;
    } cases[] = {
        { 1, QStringLiteral(" \u2013 ") },
        { 2, QStringLiteral(" ? ") },
        { 3, QStringLiteral("Unknown") },
    };
    // Three states by four attributes give twelve checks, which show that the text follows the
    // state and not the attribute.
    for (const auto& c : cases)
        for (const std::int16_t attribute : { kFormat, kFileSize, kDimensions, kEPSFonts }) {
            // A fresh record each time, so just the one cell under test carries a state.
            picinfo record {};
            record[attribute].state = c.state;
            EXPECT_EQ(text(record, attribute), c.text) << attribute;
        }
}

} // namespace
} // namespace carbon::v301
