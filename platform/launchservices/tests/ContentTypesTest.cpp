/*
 * Compares contentTypeForPath with the answers of QMimeDatabase itself for files written into a
 * temporary tree. The names and contents are chosen to disagree in places, so that an answer kept
 * for a suffix is caught when it should have depended on the contents.
 */
#include "platform/launchservices/ContentTypes.h"

#include "tests/support/FixtureTree.h"

#include <QMimeDatabase>

#include <gtest/gtest.h>

namespace {

// The length is passed because the bytes include zeros, at which a plain C string would end.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
const QByteArray kPng("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);

// The answers kept per suffix are those the database gives file by file, in any order.
TEST(ContentTypes, AnswersKeptPerSuffixAreTheDatabasesOwn)
{
    testsupport::FixtureTree tree;
    const struct {
        const char* name;
        QByteArray contents;
    } files[] = {
        { "a.jpg", kJpeg },
        { "b.jpg", kPng }, // the name decides
        { "c.JPG", kJpeg },
        { "d.gz", "\x1F\x8B\x08" },
        { "e.tar.gz", "\x1F\x8B\x08" },
        { "no-suffix", kPng }, // the contents decide
        { "other-no-suffix", kJpeg },
        { "f.unknownsuffix", kPng },
        { "g.unknownsuffix", kJpeg },
        { "folder.jpg/", {} },
    };
    const QMimeDatabase database;
    // The second round asks again once answers for these suffixes may have been kept, and must get
    // the same ones.
    for (int round = 0; round < 2; ++round) {
        for (const auto& file : files) {
            // A trailing slash marks a folder; "folder.jpg" must not be given the type of the .jpg
            // files before it.
            const QString path = QString(file.name).endsWith('/')
                ? tree.addFolder(file.name)
                : tree.add(file.name, file.contents);
            EXPECT_EQ(
                launchservices::contentTypeForPath(path), database.mimeTypeForFile(path).name())
                << file.name;
        }
    }
    EXPECT_EQ(launchservices::contentTypeForPath(tree.path("gone.jpg")), QString());
}

} // namespace
