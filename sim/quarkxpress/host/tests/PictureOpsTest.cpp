// Pictures, files, filters and URIs of the example, through the kit: statuses follow the disk;
// re-import, relink and export change what they should.
#include "sim/common/FileStamp.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/model/LinkStatus.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace sim::quarkxpress::test {
namespace {

using Client = LinkedClient;
using xtkit::XTOp;

// The error is dropped and null returned when the host gives no picture, as for the empty box 116.
XTPictureRef pictureOf(boxid box)
{
    XTPictureRef picture = nullptr;
    Client::call<XTOp::pictureOfBox>(box, &picture);
    return picture;
}

std::int16_t statusOf(boxid box)
{
    // Starts at -1, which is none of the statuses expected here, so a call that writes nothing is
    // not mistaken for status 0.
    std::int16_t status = -1;
    Client::call<XTOp::pictureLinkStatus>(pictureOf(box), &status);
    return status;
}

void makeOlder(const QString& path)
{
    // Sets access and modification time to 1000000000 seconds after 1970, which is in September
    // 2001. A failed assertion here ends this helper but not the test that called it.
    const utimbuf times { 1000000000, 1000000000 };
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

TEST(PictureOps, StatusesFollowTheDisk)
{
    ExampleHost example;
    // The boxes cover an unchanged file (0), a missing one (1), a modified one (2), an embedded
    // picture (7) and a pasted one (20).
    const std::pair<boxid, std::int16_t> prepared[]
        = { { 101, 0 }, { 103, 2 }, { 104, 1 }, { 112, 7 }, { 113, 20 }, { 106, 0 } };
    for (const auto& [box, status] : prepared)
        EXPECT_EQ(statusOf(box), status) << box;

    // Three changes on disk: one file gets an older date, one is removed and a missing one appears
    // with other contents. QFile::copy does not overwrite, so its success also shows that
    // boats.jpg was not there.
    makeOlder(example.example.picture("harbour.jpg"));
    ASSERT_TRUE(QFile::remove(example.example.picture("poster.tif")));
    ASSERT_TRUE(
        QFile::copy(example.example.picture("logo.png"), example.example.picture("boats.jpg")));
    // An older date counts as modified too, so the status does not depend on the file being newer.
    // Nothing is refreshed in between: the statuses are asked for again and must already differ.
    EXPECT_EQ(statusOf(101), 2);
    EXPECT_EQ(statusOf(102), 2); // the same file placed again
    EXPECT_EQ(statusOf(105), 1);
    EXPECT_EQ(statusOf(104), 2); // a file again, not the one placed
    // Embedded and pasted pictures do not depend on the disk.
    ASSERT_TRUE(QFile::remove(example.example.picture("stamp.png")));
    EXPECT_EQ(statusOf(112), 7);
}

TEST(PictureOps, WhatTheHostRecordedOfAPicture)
{
    ExampleHost example;
    XTPictureRef map = pictureOf(106);
    std::uint32_t code = 0;
    XTFixed dpi = 0;
    xtfixedrect bounds {};
    std::int64_t seconds = 0;
    std::int16_t kind = 0;
    QXStringRef source = nullptr;
    Client::call<XTOp::pictureFileType>(map, &code);
    EXPECT_EQ(code, FourCC("TIFF"));
    Client::call<XTOp::pictureColorSpace>(map, &code);
    EXPECT_EQ(code, 0x4B4D4351u); // CMYK
    Client::call<XTOp::pictureResolution>(map, &dpi);
    // Fixed-point values keep the whole part in the upper 16 bits, so 72 dpi is 72 times 65536, or
    // 4718592.
    EXPECT_EQ(dpi, 72 << 16);
    Client::call<XTOp::pictureBounds>(map, &bounds);
    EXPECT_EQ(bounds.right, 300 << 16);
    EXPECT_EQ(bounds.bottom, 200 << 16);
    Client::call<XTOp::pictureDate>(map, &seconds);
    // The expected date is taken from the file itself and converted to seconds since 1904, so the
    // test does not depend on when the example was prepared.
    const auto stamp = fileStamp(example.example.picture("map-lzw.tif"));
    EXPECT_EQ(seconds, secondsSince1904(stamp->modified));
    Client::call<XTOp::pictureSourceKind>(map, &kind, &source);
    EXPECT_EQ(kind, XT_SOURCE_FILE);
    EXPECT_EQ(Client::take(source), example.example.picture("map-lzw.tif"));

    XTPictureRef pasted = pictureOf(113);
    Client::call<XTOp::pictureSourceKind>(pasted, &kind, &source);
    EXPECT_EQ(kind, XT_SOURCE_NO_DISK_FILE);
    // Taken just to release the string; its text is not checked.
    Client::take(source);
    // Starts as a non-null value, so the check shows that the host wrote null for a picture
    // without a file and did not merely leave the variable alone.
    XTFileRef file = reinterpret_cast<XTFileRef>(1);
    ASSERT_EQ(Client::call<XTOp::pictureFile>(pasted, &file), XT_NOERR);
    EXPECT_EQ(file, nullptr);
    // dpi still holds the 72 of the map, so reading 0 proves that it was written.
    Client::call<XTOp::pictureResolution>(pictureOf(108), &dpi); // a vector EPS
    EXPECT_EQ(dpi, 0);
    EXPECT_EQ(pictureOf(116), nullptr); // an empty box
    EXPECT_EQ(Client::call<XTOp::pictureOfBox>(boxid(140), &pasted), -50); // a text box
}

TEST(PictureOps, FilesHaveSizesAndHFSPaths)
{
    ExampleHost example;
    XTFileRef harbour = nullptr;
    XTFileRef boats = nullptr;
    Client::call<XTOp::pictureFile>(pictureOf(101), &harbour);
    Client::call<XTOp::pictureFile>(pictureOf(104), &boats);
    std::int64_t size = 0;
    EXPECT_EQ(Client::call<XTOp::fileSize>(harbour, &size), XT_NOERR);
    EXPECT_EQ(size, 3594);
    // A reference to a missing file can be held: its size fails with -43, yet its HFS path, with
    // colons between the folders, is still given and it counts as usable.
    EXPECT_EQ(Client::call<XTOp::fileSize>(boats, &size), -43);
    QXStringRef hfs = nullptr;
    ASSERT_EQ(Client::call<XTOp::fileHFSPath>(boats, &hfs), XT_NOERR);
    EXPECT_TRUE(Client::take(hfs)->endsWith(":work:pictures:boats.jpg"));
    std::uint8_t usable = 0;
    Client::call<XTOp::fileUsable>(boats, &usable);
    EXPECT_EQ(usable, 1);
    // The second release of the same reference must be refused, which shows that the host no
    // longer knows it.
    EXPECT_EQ(Client::call<XTOp::fileRelease>(harbour), XT_NOERR);
    EXPECT_EQ(Client::call<XTOp::fileRelease>(harbour), -50);
    Client::call<XTOp::fileRelease>(boats);

    XTFileRef file = nullptr;
    QXStringRef relative = Client::string("pictures/harbour.jpg");
    EXPECT_EQ(Client::call<XTOp::fileFromPath>(relative, &file), -50);
    Client::call<XTOp::stringRelease>(relative);
    // Holds only if each string and file reference made above was released. The pictures from
    // pictureOf are not released by the test and must not count.
    EXPECT_EQ(example.host->handles().live(), LiveHandles {});
}

TEST(PictureOps, ReimportTakesTheFileAsItIsNow)
{
    ExampleHost example;
    // Makes sure that the box starts out modified; otherwise the status 0 below would prove
    // nothing.
    ASSERT_EQ(statusOf(103), 2);
    EXPECT_EQ(Client::call<XTOp::pictureReimport>(boxid(103), std::int16_t(0)), XT_NOERR);
    EXPECT_EQ(statusOf(103), 0);
    EXPECT_EQ(Client::call<XTOp::pictureReimport>(boxid(104), std::int16_t(0)), -43); // missing
    EXPECT_EQ(Client::call<XTOp::pictureReimport>(boxid(113), std::int16_t(0)), -50); // pasted
    EXPECT_EQ(Client::call<XTOp::pictureReimport>(boxid(140), std::int16_t(0)), -50); // text
}

TEST(PictureOps, RelinkTakesTheNewFile)
{
    ExampleHost example;
    const QString found = example.example.tree.add("found/boats.png");
    QImage boats(QSize(90, 60), QImage::Format_RGB32);
    // 72 dots per inch divided by 0.0254 metres is 2834.6, rounded to 2835. At that resolution 90
    // by 60 pixels measure 90 by 60 points, the size expected below.
    boats.setDotsPerMeterX(2835); // 72 dpi: a point a pixel
    boats.setDotsPerMeterY(2835);
    ASSERT_TRUE(boats.save(found, "PNG"));
    ASSERT_EQ(statusOf(104), 1);
    ASSERT_EQ(Client::relink(104, found), XT_NOERR);
    EXPECT_EQ(statusOf(104), 0);
    const Picture& picture = *example.current().findBox(104)->picture;
    EXPECT_EQ(picture.path, found);
    EXPECT_EQ(picture.fileType, FourCC("PNGf"));
    EXPECT_EQ(picture.size, QSizeF(90, 60));
    // An embedded picture relinked is linked again; an empty box gets a picture.
    ASSERT_EQ(Client::relink(112, found), XT_NOERR);
    EXPECT_EQ(statusOf(112), 0);
    ASSERT_EQ(Client::relink(116, found), XT_NOERR);
    EXPECT_NE(pictureOf(116), nullptr);

    // Different failures give different codes: no file -43, a file that is not a picture -6, a
    // path or box that cannot be used -50. The status of 101 is read afterwards to show that the
    // refused relinks left it as it was.
    EXPECT_EQ(Client::relink(101, example.example.tree.path("found/none.jpg")), -43);
    EXPECT_EQ(Client::relink(101, example.example.tree.add("found/notes.txt", "text")), -6);
    EXPECT_EQ(Client::relink(101, "found/boats.png"), -50); // a relative path makes no URI
    EXPECT_EQ(Client::relink(140, found), -50); // a text box
    EXPECT_EQ(statusOf(101), 0);
    EXPECT_EQ(example.host->handles().live(), LiveHandles {});
}

// The file reference may name a file that does not exist yet. It is released whether or not the
// export succeeds, and the export's own error is what the caller gets.
XTError exportBox(boxid box, const QString& path, XTFilterID filter = 1)
{
    QXStringRef string = Client::string(path);
    XTFileRef file = nullptr;
    XTError error = Client::call<XTOp::fileFromPath>(string, &file);
    Client::call<XTOp::stringRelease>(string);
    if (error == XT_NOERR)
        error = Client::call<XTOp::filterExportBox>(filter, box, file);
    if (file)
        Client::call<XTOp::fileRelease>(file);
    return error;
}

TEST(PictureOps, ExportsABoxAsAPNGFile)
{
    ExampleHost example;
    XTFilterID filter = 0;
    ASSERT_EQ(Client::call<XTOp::filterFind>(FourCC("PNGf"), &filter), XT_NOERR);
    EXPECT_EQ(Client::call<XTOp::filterFind>(FourCC("JPEG"), &filter), -50);

    const QString folder = example.example.tree.addFolder("thumbnails");
    ASSERT_EQ(exportBox(101, folder + "/harbour.png"), XT_NOERR);
    // Loaded into memory here, before the next export writes to the same path.
    const QImage harbour(folder + "/harbour.png");
    EXPECT_EQ(harbour.size(), QSize(240, 160));
    // The scene's sky is not the white of an empty box.
    EXPECT_NE(harbour.pixelColor(10, 10), QColor(Qt::white));
    // A missing picture is exported as the grey placeholder; overwriting is allowed.
    ASSERT_EQ(exportBox(104, folder + "/harbour.png"), XT_NOERR);
    // The file is read anew: the grey of box 104 in place of the harbour scene shows that the
    // second export replaced it.
    EXPECT_EQ(QImage(folder + "/harbour.png").pixelColor(5, 5), QColor(0xd8, 0xd8, 0xd8));

    // Refusals in turn: a folder that does not exist, a text box and a filter number the host does
    // not accept.
    EXPECT_EQ(exportBox(101, folder + "/none/harbour.png"), -120);
    EXPECT_EQ(exportBox(140, folder + "/text.png"), -50);
    EXPECT_EQ(exportBox(101, folder + "/other.png", 2), -50);
}

TEST(PictureOps, BatchRenameAndErrorReportsReachTheHost)
{
    ExampleHost example;
    EXPECT_EQ(Client::call<XTOp::fileBatchRenamed>(0, 0), XT_NOERR);
    EXPECT_EQ(example.host->batchRenameNotifications(), 1);
    EXPECT_EQ(Client::call<XTOp::errorReport>(std::int16_t(-43)), XT_NOERR);
    // The host turns the code into text that ends with the number, and the same text has to reach
    // both its list of reports and the window's message.
    EXPECT_EQ(example.host->errorReports(), QStringList { "The file could not be found (-43)." });
    EXPECT_EQ(example.host->window()->message(), "The file could not be found (-43).");
}

} // namespace
} // namespace sim::quarkxpress::test
