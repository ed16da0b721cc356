// What the Carbon-era kits' hosts keep of a picture beyond the others, as project files give
// it, and the host's value-to-text conversion.
#include "sim/quarkxpress/model/LinkStatus.h"
#include "sim/quarkxpress/model/ProjectJson.h"
#include "sim/quarkxpress/model/ValueTexts.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace sim::quarkxpress {
namespace {

// Picks boxes of the example project by id, each standing for one case, and checks the fields that
// the reader filled in for its picture.
TEST(CarbonPicture, TheFormatsExampleSetsStatusesFlagsAndEPSInformation)
{
    auto read = readProject(QStringLiteral(ORVELLA_EXAMPLES_DIR "/Formats.qxp"));
    ASSERT_TRUE(std::holds_alternative<Project>(read))
        << std::get<ReadError>(read).message.toStdString();
    const Layout& layout = std::get<Project>(read).layouts[0];
    // Looks the box up unchecked, so each id used below must be in the example and must hold a
    // picture.
    const auto picture = [&](BoxId box) { return *layout.findBox(box)->picture; };
    const std::pair<BoxId, qint16> statuses[]
        = { { 527, 3 }, { 528, 4 }, { 529, 5 }, { 530, 6 }, { 531, 8 }, { 513, 0 }, { 522, 7 } };
    for (const auto& [box, status] : statuses)
        EXPECT_EQ(carbonLinkStatus(picture(box)), status) << box;
    EXPECT_TRUE(picture(510).carbon.oneBit);
    EXPECT_FALSE(picture(511).carbon.oneBit);
    // Compared as a whole, so the zeros count too: a flag or preview length read where the file
    // gives none would fail here.
    EXPECT_EQ(picture(516).carbon.eps,
        (EPSInformation {
            0, 0, 0, { "Helvetica-Bold", "Times-Roman" }, { "Harbour Blue", "Signal Red" } }));
    EXPECT_EQ(picture(518).carbon.eps->dcsFlags, 0x40u);
    EXPECT_EQ(picture(519).carbon.eps->previewLength, 198);
    EXPECT_FALSE(picture(520).carbon.eps.has_value());
}

// Each case puts one wrong field into a project that otherwise stays the same, so the message must
// come from that field.
TEST(CarbonPicture, RefusesWrongFields)
{
    // The fields go in last within the picture object; the text after them closes the picture, the
    // box and the lists around it.
    const auto project = [](const QByteArray& fields) {
        return R"({"name": "P.qxp", "layouts": [{"name": "A", "layers": [{"name": "L"}], )"
               R"("spreads": [{"pages": [{"label": "1"}]}], "boxes": [{"id": 1, )"
               R"("placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}, )"
               R"("picture": {"source": "pasted", "type": "PICT", "size": {"width": 1, "height": 1}, )"
            + fields + "}}]}]}";
    };
    // The offset case sits just under its range, 0 where 1 is the least. The fonts case shows that
    // list positions count from 0: the empty second name is reported as fonts[1].
    const struct {
        QByteArray fields;
        const char* message;
    } cases[] = {
        { R"("linkStatus": "lost")",
            "picture.linkStatus: expected one of inUse, noAccess, cantOpen, wrongType, "
            "xtMissing." },
        { R"("oneBit": 1)", "picture.oneBit: expected true or false." },
        { R"("preview": "none")", "picture.preview: expected true or false." },
        { R"("eps": {"dcs": "rgb"})", "picture.eps.dcs: expected one of cmyk, multichannel." },
        { R"("eps": {"preview": {"offset": 0, "length": 4}})",
            "picture.eps.preview.offset: expected a whole number from 1 to 2147483647." },
        { R"("eps": {"fonts": ["Times", ""]})", "picture.eps.fonts[1]: expected a name." },
    };
    testsupport::FixtureTree tree;
    for (const auto& c : cases) {
        auto read = readProject(tree.add("P.qxp", project(c.fields)));
        ASSERT_TRUE(std::holds_alternative<ReadError>(read)) << c.fields.toStdString();
        const QString message = std::get<ReadError>(read).message;
        // Only the end is compared, so the message may say first where in the project the picture
        // is.
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

// The two directions get different units, so a mix-up of codes 115 and 116 would show: 612 points
// are 51p across and 47c10.103 down.
TEST(ValueTexts, EveryCodeTheHostConverts)
{
    Layout layout;
    layout.horizontalUnits = MeasurementUnit::picas;
    layout.verticalUnits = MeasurementUnit::ciceros;
    // The cicero text comes from 612 / 12.792 = 47.842: 47 whole ciceros, and 0.842 of twelve
    // Didot points is 10.103. Codes 2 and 117 match no conversion and expect nothing.
    const struct {
        double value;
        int code;
        std::optional<QString> text;
    } cases[] = {
        { 612, 0, "8.5\"" },
        { 612, 1, "215.9 mm" },
        { 306.5, 3, "25p6.5" },
        { 612, 3, "51p" },
        { -18, 3, "-1p6" },
        { 612, 4, "612 pt" },
        { 36, 5, "0.5\"" },
        { 612, 6, "47c10.103" },
        { 612, 7, "21.59 cm" },
        { 612, 10, "119ag" },
        { 1234.56789, 100, "1234.568" },
        { 0.5, 101, "50%" },
        { 0.6000061, 101, "60%" },
        { -1, 101, "-100%" },
        { 15, 105, "15°" },
        { -0.0001, 105, "0°" },
        { 612, 115, "51p" },
        { 612, 116, "47c10.103" },
        { 612, 2, std::nullopt },
        { 612, 117, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueText(c.value, c.code, layout), c.text) << c.value << " " << c.code;
}

} // namespace
} // namespace sim::quarkxpress
