// Version 3.01's Photoshop EPS header: the image data line only in the first 2000 bytes, and a
// DCS file's plates, the cyan plate named by the file taken only as one name in the picture's
// folder.
#include "carbon/v301/EPSHeader.h"

#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

const QByteArray kImageData = "%ImageData: 300 200 8 3 0 1 1 \"beginimage\"\r";

// Lines end in a bare carriage return. `comments` must bring its own, because %%EndComments is
// joined straight onto it.
QByteArray eps(const QByteArray& comments)
{
    return "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 72 48\r" + comments + "%%EndComments\r";
}

TEST(EPSHeader301, TheImageDataLineGivesItsNumbersOnlyInTheFirst2000Bytes)
{
    testsupport::FixtureTree tree;
    // The two lines written by eps() before the comments take 24 and 25 bytes, so the image data
    // line starts at offset 49 in near.eps. The 2000 spaces push it to 2049 in far.eps, beyond the
    // part that is searched.
    const struct {
        const char* name;
        QByteArray contents;
        bool found;
    } cases[] = {
        { "near.eps", eps(kImageData), true },
        { "far.eps", eps(QByteArray(2000, ' ') + kImageData), false },
        { "none.eps", eps({}), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeFile(tree.path(c.name), c.contents);
        const EPSRecord record = ReadPhotoshopEPS(tree.path(c.name));
        EXPECT_EQ(record.photoshopImageData, c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(record.columns, 300);
            EXPECT_EQ(record.bitDepth, 8);
            EXPECT_EQ(record.colorMode, 3);
            EXPECT_EQ(record.jpeg, 1);
        }
    }
    // gone.eps is never written, so this checks the error for a file that does not exist.
    v401::PhotoshopImageData data;
    EXPECT_EQ(v301::MyParsePhotoshopEPS(0, tree.path("gone.eps"), data), fnfErr);
}

TEST(EPSHeader301, ACyanPlateNameIsOneNameInThePicturesFolder)
{
    // The last name is built with an explicit length of 8, since a plain C string would end at the
    // zero byte and become the acceptable name "plate".
    const struct {
        QByteArray name;
        const char* path; // relative to the folder; null: none
    } cases[] = {
        { "plate.C", "plate.C" },
        { "Cyan plate 1.eps", "Cyan plate 1.eps" },
        { "../outside.C", nullptr },
        { "/etc/passwd", nullptr },
        { "sub/plate.C", nullptr },
        { ".", nullptr },
        { "..", nullptr },
        { "", nullptr },
        { QByteArray("plate\0.C", 8), nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = CyanPlatePath(QStringLiteral("/pictures/dcs/main.eps"), c.name);
        // Qt treats a null and an empty string as equal here, so a refused name may come back as
        // either.
        EXPECT_EQ(path, c.path ? QStringLiteral("/pictures/dcs/") + c.path : QString());
    }
}

TEST(EPSHeader301, ADCSFileIsReadFromItsCyanPlateThenItsDotOneFileButNeverOutsideItsFolder)
{
    testsupport::FixtureTree tree;
    // This file exists and holds image data, so hostile.eps finding nothing shows that the file
    // was not read, rather than that it was absent.
    testsupport::writeFile(tree.path("outside.C"), eps(kImageData));
    testsupport::writeFile(tree.path("dcs/plate.C"), eps(kImageData));
    // hostile-dot-one.eps and gone.eps have no usable plate and succeed through their .1 file.
    // not-dcs.eps has a .1 file too but names no plate, and so must find nothing.
    const struct {
        const char* name;
        QByteArray plate;
        bool dotOne;
        bool found;
    } cases[] = {
        { "named.eps", "plate.C", false, true },
        { "hostile.eps", "../outside.C", false, false },
        { "hostile-dot-one.eps", "../outside.C", true, true },
        { "gone.eps", "gone.C", true, true },
        { "not-dcs.eps", {}, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tree.path(QStringLiteral("dcs/") + c.name);
        // The main file never holds image data itself, so a hit can only come from the plate or
        // the .1 file.
        testsupport::writeFile(
            path, eps(c.plate.isEmpty() ? QByteArray() : "%%CyanPlate: " + c.plate + "\r"));
        // The suffix follows the whole name, as in gone.eps.1.
        if (c.dotOne)
            testsupport::writeFile(path + ".1", eps(kImageData));
        EXPECT_EQ(ReadPhotoshopEPS(path).photoshopImageData, c.found ? 1 : 0);
    }
}

} // namespace
} // namespace carbon::v301
