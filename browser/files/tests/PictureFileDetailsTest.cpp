/*
 * Follows a picture's file details from the link path to the record that shows them. A link path
 * is split into its POSIX, HFS and name forms, a request says what to read for a record, reading
 * gives a set of facts, and the facts are applied over the texts the host supplied. The last tests
 * put a prefetching reader in place of the direct read and expect the same answers, also with
 * repeated requests, with reads still pending and with a file that changes between readers.
 */
#include "browser/files/PictureFileDetails.h"

#include "browser/core/picinfo.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/imageio/TIFFHeader.h"
#include "platform/spotlight/tests/PictureFixtures.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QByteArray tiffBytes(int compression)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setCompression(compression); // 1: LZW
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return buffer.data();
}

// Builds an item straight from attributes, so the applying tests need no file on disk.
MDItemRef item(QVariantHash attributes)
{
    return std::make_shared<const MDItem>(std::move(attributes));
}

TEST(PictureFileDetails, LinkPathsInBothForms)
{
    testsupport::FixtureTree tree;
    const QString posix = tree.add("Images/a.tif");
    const QString hfs = HFSPathFromPOSIXPath(posix).value();
    const QString volume = hfs.section(':', 0, 0);
    // A path that cannot be resolved stays in the field of its own form and leaves the other
    // empty. A link without separators serves as the name itself, and a slash in such a name
    // becomes a colon. Colon paths that do not resolve, and paths that end in a folder, get the
    // placeholder name.
    const struct {
        QString linkPath;
        PicturePaths expected;
    } cases[] = {
        { posix, { posix, hfs, "a.tif" } },
        { hfs, { posix, hfs, "a.tif" } },
        // A drive-letter path counts as POSIX; it lies on no volume here.
        { "C:/Images/a.tif", { "C:/Images/a.tif", "", "a.tif" } },
        { "No Disk File", { "", "No Disk File", "No Disk File" } },
        { "Pasted/Graphic", { "", "Pasted/Graphic", "Pasted:Graphic" } },
        { "", { "", "", "[Not a picture file]" } },
        { "Nowhere Disk:Images:a.tif",
            { "", "Nowhere Disk:Images:a.tif", "[Not a picture file]" } },
        { volume + ":Images:..:a.tif",
            { "", volume + ":Images:..:a.tif", "[Not a picture file]" } },
        { tree.path("Images") + "/",
            { tree.path("Images") + "/", hfs.section(':', 0, -2), "[Not a picture file]" } },
    };
    for (const auto& c : cases) {
        const PicturePaths paths = PicturePathsFromLinkPath(c.linkPath);
        EXPECT_EQ(paths.posixPath, c.expected.posixPath) << c.linkPath.toStdString();
        EXPECT_EQ(paths.hfsPath, c.expected.hfsPath) << c.linkPath.toStdString();
        EXPECT_EQ(paths.name, c.expected.name) << c.linkPath.toStdString();
    }
}

TEST(PictureFileDetails, WhatARecordNeedsRead)
{
    const PictureFileOptions both { true, true };
    const PictureFileOptions neither { false, false };
    const PictureStatusProfile& profile = kApplicationStatusProfile;
    // The three flags of a request ask for the TIFF header, the EPS bounding box and the metadata.
    // Switching the options off clears the first but not the last, and an embedded EPS loses its
    // bounding box but keeps its metadata. A missing picture, or a path that does not start at the
    // root, gives an empty request, so nothing is read.
    const struct {
        const char* description;
        QString path;
        qint64 status;
        bool isEPS, isTIFF;
        PictureFileOptions options;
        PictureFileRequest expected;
    } cases[] = {
        { "TIFF", "/p/a.tif", 0, false, true, both, { "/p/a.tif", true, false, true } },
        { "TIFF, option off", "/p/a.tif", 0, false, true, neither,
            { "/p/a.tif", false, false, true } },
        { "modified EPS", "/p/a.eps", 2, true, false, both, { "/p/a.eps", false, true, true } },
        { "embedded EPS", "/p/a.eps", 3, true, false, both, { "/p/a.eps", false, false, true } },
        { "missing TIFF", "/p/a.tif", 1, false, true, both, {} },
        { "relative path", "C:/p/a.tif", 0, false, true, both, {} },
        { "no path", "", 4, false, false, both, {} },
    };
    for (const auto& c : cases) {
        const PictureFileRequest request = PictureFileRequestFor(c.path, c.status,
            PictureStatusHasDiskFile(c.status, profile), c.isEPS, c.isTIFF, c.options, profile);
        EXPECT_EQ(request, c.expected) << c.description;
    }
}

TEST(PictureFileDetails, ReadsTheFile)
{
    testsupport::FixtureTree tree;
    const QString lzw = tree.add("lzw.tif", tiffBytes(1));
    const QString eps
        = tree.add("art.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n");
    launchservices::DefaultApplicationCache applications;

    const PictureFileFacts tiff = ReadPictureFileFacts({ lzw, true, false, true }, applications);
    EXPECT_EQ(tiff.tiff, (TIFFDetails { imageio::kTIFFCompressionLZW, 6, 4 }));
    EXPECT_FALSE(tiff.eps);
    ASSERT_TRUE(tiff.metadata);
    EXPECT_EQ(MDItemCopyAttribute(tiff.metadata, kMDItemPixelWidth).toLongLong(), 6);

    // With the last flag off the metadata stays empty although the file exists.
    const PictureFileFacts epsOnly
        = ReadPictureFileFacts({ eps, false, true, false }, applications);
    ASSERT_TRUE(epsOnly.eps);
    EXPECT_EQ(epsOnly.eps->boundingBox, (EPSSize { 612, 792 }));
    EXPECT_FALSE(epsOnly.metadata);

    // A file that is not what the host says, and one that is gone, give nothing.
    const PictureFileFacts notTiff
        = ReadPictureFileFacts({ eps, true, false, false }, applications);
    EXPECT_FALSE(notTiff.tiff);
    const PictureFileFacts gone
        = ReadPictureFileFacts({ tree.path("gone.tif"), true, true, true }, applications);
    EXPECT_FALSE(gone.tiff);
    EXPECT_FALSE(gone.eps);
    EXPECT_FALSE(gone.metadata);
    EXPECT_FALSE(gone.defaultApplication);
}

// Makes a record as the host would fill it. The texts start as "-", so a test can tell a field
// that was left alone from one that was filled and from one set to "?". The disk-file flag follows
// from the status through the same profile the tests apply.
picinfo hostRecord(qint64 status, const QString& format)
{
    picinfo record;
    record.status = status;
    record.hasDiskFile = PictureStatusHasDiskFile(status, kApplicationStatusProfile);
    record.format = format;
    record.colorProfile = "Embedded";
    record.details.edit().defaultAppName = record.details.edit().defaultAppVersion
        = record.dimensionsText = "-";
    record.details.edit().finderComment = record.details.edit().cameraModel
        = record.details.edit().focalLengthText = "-";
    record.details.edit().isoSpeedText = record.details.edit().exposureText
        = record.details.edit().fileKind = record.details.edit().finderLabelText = "-";
    return record;
}

TEST(PictureFileDetails, AppliesWhatWasReadInTheScansOrder)
{
    PictureFileFacts facts;
    // The size differs from the one in the metadata below, so the checks can tell which of the two
    // won.
    facts.tiff = TIFFDetails { imageio::kTIFFCompressionLZW, 300, 200 };
    facts.defaultApplication = LSApplicationInfo { "/apps/Viewer.app", "Viewer", "2.5", {} };
    facts.metadata = item({
        { kMDItemPixelWidth, qint64(3000) },
        { kMDItemPixelHeight, qint64(2000) },
        { kMDItemProfileName, "Camera RGB" },
        { kMDItemFinderComment, "cover" },
        { kMDItemAcquisitionModel, "K-20" },
        { kMDItemFocalLength, 35.7 },
        { kMDItemISOSpeed, qint64(200) },
        { kMDItemExposureTimeSeconds, 0.004 },
        { kMDItemKind, "TIFF image" },
        { kMDItemFSLabel, qint64(6) },
    });

    picinfo record = hostRecord(0, "TIFF");
    // The metadata's profile name replaces the host's only with this flag set; the record named
    // unnamed below leaves it off.
    record.profileEmbedded = true;
    ApplyPictureFileFacts(record, facts, kApplicationStatusProfile);
    EXPECT_EQ(record.format, "TIFF LZW");
    // Spotlight's pixel size replaces the header's.
    EXPECT_EQ(record.pixelWidth, 3000);
    EXPECT_EQ(record.pixelHeight, 2000);
    EXPECT_TRUE(record.pixelSizeKnown);
    EXPECT_EQ(record.colorProfile, "Camera RGB");
    EXPECT_EQ(record.details->defaultAppPath, "/apps/Viewer.app");
    EXPECT_EQ(record.details->defaultAppName, "Viewer");
    EXPECT_EQ(record.details->defaultAppVersion, "2.5");
    EXPECT_TRUE(record.details->defaultAppKnown);
    EXPECT_EQ(record.details->finderComment, "cover");
    EXPECT_EQ(record.details->cameraModel, "K-20");
    // The fraction is dropped, not rounded: 35.7 gives 35.
    EXPECT_EQ(record.details->focalLengthText, "35 mm");
    EXPECT_EQ(record.details->isoSpeedText, "200");
    // Shown as a fraction of a second: 1 / 0.004 is 250.
    EXPECT_EQ(record.details->exposureText, "1/250");
    EXPECT_EQ(record.details->fileKind, "TIFF image");
    EXPECT_EQ(record.details->finderLabel, 6);
    EXPECT_EQ(record.details->finderLabelText, "Red");

    // Without an embedded profile the host's profile stays; an empty format takes the kind.
    picinfo unnamed = hostRecord(0, "");
    ApplyPictureFileFacts(unnamed, { {}, {}, facts.metadata, {}, {} }, kApplicationStatusProfile);
    EXPECT_EQ(unnamed.colorProfile, "Embedded");
    EXPECT_EQ(unnamed.format, "TIFF image");

    // A width alone is kept, but the size is not known.
    picinfo widthOnly = hostRecord(0, "JPEG");
    ApplyPictureFileFacts(widthOnly,
        { {}, {}, item({ { kMDItemPixelWidth, qint64(10) } }), {}, {} }, kApplicationStatusProfile);
    EXPECT_EQ(widthOnly.pixelWidth, 10);
    EXPECT_FALSE(widthOnly.pixelSizeKnown);
    EXPECT_EQ(widthOnly.details->cameraModel, "-");

    // A host that gives the size keeps it; the texts still come from Spotlight.
    picinfo hostSized = hostRecord(0, "TIFF");
    hostSized.pixelWidth = 300;
    hostSized.pixelHeight = 200;
    hostSized.pixelSizeKnown = true;
    // The first option keeps the host's 300 by 200 against the metadata's 3000 by 2000. It covers
    // the size alone, so the camera model is still filled.
    ApplyPictureFileFacts(hostSized, { {}, {}, facts.metadata, {}, {} }, kApplicationStatusProfile,
        { .pixelSizeFromMetadata = false, .missingSizeUnknown = false });
    EXPECT_EQ(hostSized.pixelWidth, 300);
    EXPECT_EQ(hostSized.pixelHeight, 200);
    EXPECT_EQ(hostSized.details->cameraModel, "K-20");
}

TEST(PictureFileDetails, MissingPictureShowsUnknowns)
{
    // Status 1 is a missing picture. With no facts at all its size becomes -1 and the size and
    // application texts turn to "?", while the exposure text keeps the host's "-".
    picinfo record = hostRecord(1, "JPEG");
    ApplyPictureFileFacts(record, {}, kApplicationStatusProfile);
    EXPECT_EQ(record.pixelWidth, -1);
    EXPECT_EQ(record.pixelHeight, -1);
    EXPECT_FALSE(record.pixelSizeKnown);
    EXPECT_EQ(record.dimensionsText, "?");
    EXPECT_EQ(record.details->defaultAppName, "?");
    EXPECT_EQ(record.details->defaultAppVersion, "?");
    EXPECT_FALSE(record.details->defaultAppKnown);
    EXPECT_EQ(record.details->exposureText, "-");

    // A host's size of a missing picture stays where the rules keep it.
    picinfo sized = hostRecord(1, "JPEG");
    sized.pixelWidth = 360;
    // With these options the size and its text stay as the host gave them, but the application is
    // still marked unknown.
    ApplyPictureFileFacts(sized, {}, kApplicationStatusProfile,
        { .pixelSizeFromMetadata = false, .missingSizeUnknown = false });
    EXPECT_EQ(sized.pixelWidth, 360);
    EXPECT_EQ(sized.dimensionsText, "-");
    EXPECT_EQ(sized.details->defaultAppName, "?");

    // A picture that is not missing keeps "-" where nothing was read.
    picinfo unread = hostRecord(0, "JPEG");
    ApplyPictureFileFacts(unread, {}, kApplicationStatusProfile);
    EXPECT_EQ(unread.dimensionsText, "-");
    EXPECT_EQ(unread.details->defaultAppName, "-");
}

TEST(PictureFileDetails, ReaderAnswersLikeADirectRead)
{
    testsupport::FixtureTree tree;
    const QByteArray lzw = tiffBytes(1);
    std::vector<PictureFileRequest> requests;
    // Every second request asks for the TIFF header as well, so the reader has to keep the two
    // kinds of request apart.
    for (int i = 0; i < 40; ++i)
        requests.push_back(
            { tree.add(QStringLiteral("p%1.tif").arg(i), lzw), i % 2 == 0, false, true });
    requests.push_back(requests.front()); // asked twice
    requests.push_back({ tree.path("gone.tif"), true, false, true });

    launchservices::DefaultApplicationCache applications;
    PictureFileReader reader;
    reader.prefetch(requests);
    reader.prefetch({ requests.front() }); // asked again
    // Each answer is compared with a direct read of the same request, so the order in which the
    // reader finishes its work does not matter.
    for (const PictureFileRequest& request : requests) {
        const PictureFileFacts& read = reader.facts(request);
        const PictureFileFacts direct = ReadPictureFileFacts(request, applications);
        EXPECT_EQ(read.tiff, direct.tiff) << request.posixPath.toStdString();
        // The fields are kept, not the item they come from.
        EXPECT_FALSE(read.metadata);
        EXPECT_EQ(read.metadataFields, direct.metadataFields) << request.posixPath.toStdString();
    }
}

// Waits for one file of 200 and then lets the reader go out of scope, perhaps with reads still to
// do. The test passes only if its destructor returns. The reader is declared after the tree, so it
// is destroyed first, while the files are still there.
TEST(PictureFileDetails, ReaderEndsWithReadsPending)
{
    testsupport::FixtureTree tree;
    const QByteArray lzw = tiffBytes(1);
    std::vector<PictureFileRequest> requests;
    for (int i = 0; i < 200; ++i)
        requests.push_back({ tree.add(QStringLiteral("p%1.tif").arg(i), lzw), true, false, true });
    PictureFileReader reader;
    reader.prefetch(requests);
    const PictureFileFacts& last = reader.facts({ tree.path("p199.tif"), true, false, true });
    ASSERT_TRUE(last.tiff);
    EXPECT_EQ(last.tiff->width, 6);
}

// Each scan's reader reads the file as it is then: a file rewritten in place within the same
// second, cut short, then gone.
TEST(PictureFileDetails, EachReaderReadsTheFileAsItIsThen)
{
    // Tag 272 is the camera model in TIFF and Exif, the one value these checks look at.
    const auto photo = [](const QByteArray& model) {
        return fixtures::JPEGWithSegments(
            { fixtures::ExifSegment(fixtures::BuildTIFF({ fixtures::ascii(272, model) })) });
    };
    testsupport::FixtureTree tree;
    const QString path = tree.add("photo.jpg", photo("Field 1"));
    const PictureFileRequest request { path, false, false, true };
    // Uses a new reader on each call, since what one reader has read must not answer for the next.
    // Missing fields and a missing model both come back as nullopt.
    const auto modelNow = [&request] {
        PictureFileReader reader;
        reader.prefetch({ request });
        return reader.facts(request).metadataFields.value_or(MetadataFields {}).cameraModel;
    };
    EXPECT_EQ(modelNow(), "Field 1");
    // Writes into the same file instead of replacing it. The model names are equally long, so the
    // file's size does not give the change away either.
    const auto rewrite = [&path](const QByteArray& contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        ASSERT_EQ(file.write(contents), contents.size());
    };
    rewrite(photo("Field 2"));
    EXPECT_EQ(modelNow(), "Field 2");
    // Thirty bytes end before the model can be read, so the old "Field 2" must not come back.
    rewrite(photo("Field 3").first(30));
    EXPECT_EQ(modelNow(), std::nullopt);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(modelNow(), std::nullopt);
}

} // namespace
