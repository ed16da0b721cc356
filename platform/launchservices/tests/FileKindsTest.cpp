/*
 * Checks how a file's contents and name together decide its type identifier, kind text and
 * standard extension, and how identifiers conform to one another. The file cases write a small
 * sample into a FixtureTree and ask about its path; folders, missing paths and the null path are
 * asked about too. Samples used by several tests are constants, while each test that needs files
 * builds a tree of its own, so the same file name can return in another test with other contents.
 */
#include "platform/launchservices/FileKinds.h"

#include "platform/launchservices/TypeIdentifiers.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

namespace {

// The explicit length is needed because the literal holds zero bytes: built from the bare pointer,
// the array would end at the first of them.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
const QByteArray kPng("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
const QByteArray kPdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n");
const QByteArray kEps("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n");

struct Case {
    const char* name;
    QByteArray contents;
    const char* identifier;
};

TEST(TypeIdentifiers, PictureFormatsByNameAndContents)
{
    // The same bytes recur under several names to tell the two influences apart. kJpeg is
    // public.jpeg as photo.jpg, as photo.JPEG and with no extension, so there the contents
    // suffice. kPdf is com.adobe.pdf as doc.pdf but the Illustrator type as drawing.ai, so there
    // the extension decides, in either letter case. picture.webp gets just the general
    // public.image, and plain text and an empty file fall back to public.data.
    const Case cases[] = {
        { "photo.jpg", kJpeg, "public.jpeg" },
        { "photo.JPEG", kJpeg, "public.jpeg" },
        { "no-extension", kJpeg, "public.jpeg" },
        { "scan.tif", QByteArray("II*\x00\x08\x00\x00\x00", 8), "public.tiff" },
        { "scan.tiff", QByteArray("MM\x00*\x00\x00\x00\x08", 8), "public.tiff" },
        { "logo.png", kPng, "public.png" },
        { "anim.gif", "GIF89a\x01\x00\x01\x00", "com.compuserve.gif" },
        { "old.bmp", QByteArray("BM\x3A\x00\x00\x00\x00\x00\x00\x00\x36\x00", 12),
            "com.microsoft.bmp" },
        { "doc.pdf", kPdf, "com.adobe.pdf" },
        { "art.eps", kEps, "com.adobe.encapsulated-postscript" },
        { "layers.psd", QByteArray("8BPS\x00\x01\x00\x00\x00\x00\x00\x00", 12),
            "com.adobe.photoshop-image" },
        { "drawing.ai", kPdf, "com.adobe.illustrator.ai-image" },
        { "drawing.AI", kPdf, "com.adobe.illustrator.ai-image" },
        { "legacy.ai", "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n",
            "com.adobe.illustrator.ai-image" },
        { "print.ps", "%!PS-Adobe-3.0\n%%Title: print\n", "com.adobe.postscript" },
        { "picture.webp", QByteArray("RIFF\x1A\x00\x00\x00WEBPVP8 ", 16), "public.image" },
        { "notes.txt", "plain words\n", "public.data" },
        { "empty.bin", "", "public.data" },
    };
    testsupport::FixtureTree tree;
    for (const Case& c : cases) {
        const QString path = tree.add(QString::fromLatin1(c.name), c.contents);
        EXPECT_EQ(LSCopyTypeIdentifierForPath(path), QLatin1String(c.identifier)) << c.name;
    }
}

TEST(TypeIdentifiers, ConformanceFollowsTheKindsOfEachType)
{
    // An identifier conforms to itself, even an unknown one, and to its ancestors at any distance:
    // public.jpeg reaches public.item. A type can have several parents, as EPS is both PostScript
    // and an image, but a parent gains nothing from its child: PostScript is still no image. A
    // folder is an item without being data.
    const struct {
        const char* identifier;
        const char* conformsTo;
        bool conforms;
    } cases[] = {
        { "public.jpeg", "public.jpeg", true },
        { "public.jpeg", "public.image", true },
        { "public.jpeg", "public.data", true },
        { "public.jpeg", "public.item", true },
        { "com.adobe.encapsulated-postscript", "com.adobe.postscript", true },
        { "com.adobe.encapsulated-postscript", "public.image", true },
        { "com.adobe.illustrator.ai-image", "com.adobe.pdf", true },
        { "com.adobe.pdf", "public.image", false },
        { "com.adobe.postscript", "public.image", false },
        { "public.data", "public.image", false },
        { "public.folder", "public.data", false },
        { "public.folder", "public.item", true },
        { "org.example.unknown", "public.data", false },
        { "org.example.unknown", "org.example.unknown", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UTTypeConformsTo(c.identifier, c.conformsTo), c.conforms)
            << c.identifier << " " << c.conformsTo;
    EXPECT_FALSE(UTTypeCopyDescription("public.tiff").isEmpty());
    // public.image takes part in conformance yet has no description, just like an unknown
    // identifier. A null QString equals an empty one, so these two checks accept either.
    EXPECT_EQ(UTTypeCopyDescription("public.image"), QString());
    EXPECT_EQ(UTTypeCopyDescription("org.example.unknown"), QString());
}

TEST(TypeIdentifiers, FolderAndMissingPath)
{
    testsupport::FixtureTree tree;
    // The .ai ending must not count for a folder, and the .jpg of a missing file must not yield a
    // type by itself: the path has to exist.
    EXPECT_EQ(LSCopyTypeIdentifierForPath(tree.addFolder("Pictures.ai")), "public.folder");
    EXPECT_EQ(LSCopyTypeIdentifierForPath(tree.path("gone.jpg")), QString());
    EXPECT_EQ(LSCopyTypeIdentifierForPath(QString()), QString());
}

TEST(TypeIdentifiers, StandardExtensionOfTheFilesType)
{
    // The answer follows the type, not the spelling in the name: photo.jpg gives jpeg, scan.tif
    // gives tiff, and logo gives png from its contents alone. drawing.ai holds PDF bytes but keeps
    // ai, in line with its identifier.
    const struct {
        const char* name;
        QByteArray contents;
        const char* extension;
    } cases[] = {
        { "photo.jpg", kJpeg, "jpeg" },
        { "PHOTO.JPG", kJpeg, "jpeg" },
        { "scan.tif", QByteArray("II*\x00\x08\x00\x00\x00", 8), "tiff" },
        { "logo", kPng, "png" },
        { "art.eps", kEps, "eps" },
        { "drawing.ai", kPdf, "ai" },
        { "notes.txt", "plain words\n", "txt" },
        { "noise", QByteArray("\x01\x02\x03\x04\xFF\xFE", 6), "" },
    };
    testsupport::FixtureTree tree;
    for (const auto& c : cases) {
        const QString path = tree.add(QString::fromLatin1(c.name), c.contents);
        EXPECT_EQ(StandardFileExtensionForPath(path), QLatin1String(c.extension)) << c.name;
    }
    EXPECT_EQ(StandardFileExtensionForPath(tree.addFolder("Pictures")), QString());
    EXPECT_EQ(StandardFileExtensionForPath(tree.path("gone.jpg")), QString());
}

TEST(FileKinds, DescribesTheDetectedType)
{
    testsupport::FixtureTree tree;
    EXPECT_EQ(LSCopyKindStringForPath(tree.add("photo.jpg", kJpeg)), "JPEG image");
    // With no extension to go by, this answer can come from the contents alone.
    EXPECT_EQ(LSCopyKindStringForPath(tree.add("mislabelled", kPng)), "PNG image");
    EXPECT_EQ(LSCopyKindStringForPath(tree.addFolder("folder")), "folder");
    // Unrecognised bytes give an empty text, not some general phrase, so callers must be ready for
    // an existing file without a kind.
    EXPECT_EQ(
        LSCopyKindStringForPath(tree.add("noise", QByteArray("\x01\x02\x03\x04", 4))), QString());
    EXPECT_EQ(LSCopyKindStringForPath(tree.path("gone.jpg")), QString());
    EXPECT_EQ(LSCopyKindStringForPath(QString()), QString());
}

} // namespace
