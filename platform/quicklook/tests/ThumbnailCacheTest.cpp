/*
 * Asks QLThumbnailImageCreate for thumbnails of files in a scratch tree and checks what it leaves
 * in, and takes from, the thumbnail directory below XDG_CACHE_HOME. A file's path becomes a URI,
 * the URI's MD5 names the PNG entry, and text keys inside the entry tie it to the file's URI and
 * modification time. The helpers work these out on their own, so an entry is found as another
 * program would find it. Some tests change the file or the entry between calls to see whether the
 * cached picture is still shown. The directory is common to the tests and is emptied before each
 * one.
 */
#include "platform/quicklook/QLThumbnail.h"
#include "platform/quicklook/tests/PictureFiles.h"
#include "platform/quicklook/tests/ThumbnailChecks.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/FixtureTree.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <glib.h>
#include <string>
#include <sys/stat.h>

namespace {

using namespace quicklooktest;
using testsupport::FixtureTree;

// Read from the environment at each call. SetUp deletes this directory with all it holds, so
// XDG_CACHE_HOME must name a scratch place before the tests run.
QString cacheRoot()
{
    return qEnvironmentVariable("XDG_CACHE_HOME") + "/thumbnails";
}

// The hash is over the URI's bytes, not the path's, so one character escaped differently gives
// another file name. The folder is the size class, such as "normal".
QString entryPath(const char* folder, const QByteArray& uri)
{
    return cacheRoot() + '/' + folder + '/'
        + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
}

// The URI the other desktop programs name the file by.
QByteArray uriOf(const QString& path)
{
    // GLib wants an absolute path and returns null on failure, which ends here as an empty
    // QByteArray. The QByteArray copies the text, so GLib's string can be freed before returning.
    gchar* uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
    const QByteArray result(uri);
    g_free(uri);
    return result;
}

// Permission bits without the file type, so they compare directly with octal values such as 0600.
// A missing file gives -1, which matches no mode.
int mode(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Whole seconds, the unit Thumb::MTime is written in.
qint64 modified(const QString& path)
{
    return QFileInfo(path).lastModified().toSecsSinceEpoch();
}

// Returns void because the ASSERT macros need it. A failed one leaves only this helper, not the
// test that called it.
void setModified(const QString& path, qint64 seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(
        QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
}

// The time is set after the file is closed, since writing would move it on again. The caller's
// modifiedAt is worked out before the file is opened, so passing modified(path) keeps the old
// time.
void rewrite(const QString& path, const QByteArray& contents, qint64 modifiedAt)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    setModified(path, modifiedAt);
}

// What GLib, as every GTK program, makes of the file's thumbnail: "TRUE" when it finds a
// thumbnail whose Thumb::URI and Thumb::MTime match the file.
std::string glibThumbnailValid(const QString& path)
{
    const std::optional<QByteArray> out = testsupport::readerOutput(
        QStringLiteral("gio"), { QStringLiteral("info"), "-a", "thumbnail::is-valid", path });
    // The failures come back as words, so a comparison with "TRUE" prints which step went wrong.
    if (!out)
        return "gio failed";
    const qsizetype at = out->indexOf("thumbnail::is-valid: ");
    // 21 is the length of "thumbnail::is-valid: ", so what remains is the value up to the end of
    // the output, trimmed of its newline.
    return at < 0 ? "no answer" : out->mid(at + 21).trimmed().toStdString();
}

class ThumbnailCache : public ::testing::Test {
protected:
    void SetUp() override { QDir(cacheRoot()).removeRecursively(); }
    FixtureTree tree;
};

TEST_F(ThumbnailCache, WritesAnEntryOtherProgramsCanFind)
{
    const QString path
        = tree.add("two words.jpg", encodedImage(redBlueImage({ 640, 320 }), "jpeg"));

    // 200 is too large for "normal" (128), so the entry goes to "large" (256).
    ASSERT_FALSE(QLThumbnailImageCreate(path, { 200, 200 }).isNull());

    const QString entry = entryPath("large", uriOf(path));
    const QImage cached(entry, "png");
    ASSERT_FALSE(cached.isNull()) << entry.toStdString();
    // The entry is made at the folder's full size, not the size asked for: 640x320 fitted into
    // 256x256 is 256x128. Later requests of other sizes in that class can then be served from it.
    EXPECT_EQ(cached.size(), QSize(256, 128));
    EXPECT_EQ(cached.text("Thumb::URI").toUtf8(), uriOf(path));
    EXPECT_EQ(cached.text("Thumb::MTime"), QString::number(modified(path)));
    EXPECT_EQ(cached.text("Thumb::Size"), QString::number(QFileInfo(path).size()));
    EXPECT_EQ(cached.text("Thumb::Mime"), "image/jpeg");
    EXPECT_FALSE(cached.text("Software").isEmpty());
    // The thumbnail standard keeps entries private to the user: files 0600, directories 0700.
    EXPECT_EQ(mode(entry), 0600);
    EXPECT_EQ(mode(cacheRoot()), 0700);
    EXPECT_EQ(mode(cacheRoot() + "/large"), 0700);
    EXPECT_EQ(QDir(cacheRoot() + "/large").entryList(QDir::Files).size(), 1) << "no temporary left";
}

TEST_F(ThumbnailCache, NamesEntriesByTheURIOtherProgramsMake)
{
    const struct {
        const char* name;
        const char* escaped; // as it appears in the URI
    } names[] = {
        { "semi;colon.png", "semi%3Bcolon.png" },
        { "[brackets].png", "%5Bbrackets%5D.png" },
        { "hash#mark.png", "hash%23mark.png" },
        { "what?.png", "what%3F.png" },
        { "100%.png", "100%25.png" },
        { "two  spaces.png", "two%20%20spaces.png" },
        { "caf\u00E9 \u65E5\u672C.png", "caf%C3%A9%20%E6%97%A5%E6%9C%AC.png" },
        { "line\nbreak.png", "line%0Abreak.png" },
        { "kept!$&'()*+,=@~.png", "kept!$&'()*+,=@~.png" },
        { "a name long enough that its URI is written compressed by most PNG writers.png",
            "a%20name%20long%20enough%20that%20its%20URI%20is%20written%20compressed%20by%20most"
            "%20PNG%20writers.png" },
    };
    // The picture carries texts of its own, one posing as a thumbnail's key.
    QImage tagged = redBlueImage({ 64, 32 });
    // Had this text been carried into the entry, it would name another file and other programs
    // would reject the thumbnail.
    tagged.setText("Thumb::URI", "file:///somewhere/else.png");
    tagged.setText("Description", QString(200, u'x'));
    const QByteArray picture = encodedImage(tagged, "png");
    for (const auto& n : names) {
        const QString path = tree.add(QString::fromUtf8(n.name), picture);
        ASSERT_FALSE(QLThumbnailImageCreate(path, { 100, 100 }).isNull()) << n.name;
        const QByteArray uri = uriOf(path);
        // Holds GLib's escaping to the table, so the names are checked against fixed text and not
        // just against the helper that also computes the entry's path.
        EXPECT_TRUE(uri.endsWith(QByteArray("/") + n.escaped)) << uri.constData();
        const QImage cached(entryPath("normal", uri), "png");
        ASSERT_FALSE(cached.isNull()) << n.name;
        EXPECT_EQ(cached.text("Thumb::URI").toUtf8(), uri) << n.name;
        EXPECT_TRUE(cached.text("Description").isEmpty()) << n.name;
        // GLib finds the entry by its own hash and reads its keys with its own PNG reader,
        // independently of Qt.
        EXPECT_EQ(glibThumbnailValid(path), "TRUE") << n.name;
    }
}

TEST_F(ThumbnailCache, KeepsEachSizeInItsFolder)
{
    const struct {
        int asked;
        const char* folder; // nullptr: not cached
    } cases[] = {
        { 100, "normal" },
        { 128, "normal" },
        { 240, "large" },
        { 500, "x-large" },
        { 1000, "xx-large" },
        { 1025, nullptr },
    };
    // Larger than any size asked for, so the results are not limited by the picture itself.
    const QString path = tree.add("photo.png", encodedImage(redBlueImage({ 2400, 1200 }), "png"));
    for (const auto& c : cases) {
        // Emptied for each case, so the folders listed below come from this one call.
        QDir(cacheRoot()).removeRecursively();
        EXPECT_TRUE(
            hasSize(QLThumbnailImageCreate(path, { c.asked, c.asked }), { c.asked, c.asked / 2 }))
            << c.asked;
        const QStringList folders = QDir(cacheRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // For 1025, above the largest class of 1024, the thumbnail is still returned but the list
        // of folders must be empty.
        EXPECT_EQ(folders, c.folder ? QStringList { c.folder } : QStringList()) << c.asked;
    }
}

TEST_F(ThumbnailCache, FreshEntryIsShownWithoutReadingTheFileAgain)
{
    const QByteArray picture = encodedImage(redBlueImage({ 640, 320 }), "png");
    const QString path = tree.add("photo.png", picture);
    const QImage first = QLThumbnailImageCreate(path, { 100, 100 });
    ASSERT_FALSE(first.isNull());

    // Same size and time, but no longer a picture: only the cache can show it.
    rewrite(path, QByteArray(picture.size(), 'x'), modified(path));

    EXPECT_EQ(QLThumbnailImageCreate(path, { 100, 100 }), first);
    // A smaller size of the same class is scaled from the same entry, as the file can no longer be
    // decoded: 60x30 from the 2:1 picture.
    EXPECT_TRUE(hasSize(QLThumbnailImageCreate(path, { 60, 60 }), { 60, 30 }));
}

TEST_F(ThumbnailCache, ChangedFileIsRenderedAgainAndItsEntryRewritten)
{
    const QString path = tree.add("photo.png", encodedImage(redBlueImage({ 640, 320 }), "png"));
    ASSERT_TRUE(showsHalves(QLThumbnailImageCreate(path, { 100, 100 }), kRed, kBlue));
    // Ten seconds on, so the time differs even when counted in whole seconds.
    const qint64 later = modified(path) + 10;

    rewrite(path, encodedImage(redBlueImage({ 640, 320 }).mirrored(true, false), "png"), later);

    EXPECT_TRUE(showsHalves(QLThumbnailImageCreate(path, { 100, 100 }), kBlue, kRed));
    const QImage cached(entryPath("normal", uriOf(path)), "png");
    EXPECT_EQ(cached.text("Thumb::MTime"), QString::number(later));
    EXPECT_TRUE(showsHalves(cached, kBlue, kRed));
}

TEST_F(ThumbnailCache, UsesEntriesOfOtherProgramsOnlyWhileTheyMatchTheFile)
{
    // A file this renderer cannot read, thumbnailed by another program.
    const QString path = tree.add("movie.jpg", QByteArray(1000, 'm'));
    // The entry always lies where the file's own URI puts it, whatever URI is written inside. So
    // each case replaces the last one's entry, and only the texts decide whether it is used.
    const auto writeEntry = [&](const QByteArray& uri, qint64 mtime) {
        QDir().mkpath(cacheRoot() + "/normal");
        QImage green(100, 50, QImage::Format_RGB32);
        green.fill(Qt::green);
        green.setText("Thumb::URI", QString::fromUtf8(uri));
        green.setText("Thumb::MTime", QString::number(mtime));
        ASSERT_TRUE(green.save(entryPath("normal", uriOf(path)), "png"));
    };
    const struct {
        const char* name;
        QByteArray uri;
        qint64 mtime;
        bool shown;
    } cases[] = {
        { "matching", uriOf(path), modified(path), true },
        { "older file time", uriOf(path), modified(path) - 1, false },
        { "another file's URI", uriOf(path) + "x", modified(path), false },
    };
    for (const auto& c : cases) {
        writeEntry(c.uri, c.mtime);
        const QImage thumbnail = QLThumbnailImageCreate(path, { 100, 100 });
        // The file holds no picture, so a refused entry leaves nothing to show and the result is
        // null.
        EXPECT_EQ(!thumbnail.isNull(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(thumbnail.pixelColor(50, 25), QColor(Qt::green)) << c.name;
        }
    }
}

TEST_F(ThumbnailCache, KeepsNoThumbnailsOfItsOwnEntries)
{
    const QString path = tree.add("photo.png", encodedImage(redBlueImage({ 640, 320 }), "png"));
    ASSERT_FALSE(QLThumbnailImageCreate(path, { 100, 100 }).isNull());
    const QString entry = entryPath("normal", uriOf(path));

    // The entry is itself a PNG and can be shown like any other, but showing it must not add a
    // second file to "normal".
    EXPECT_FALSE(QLThumbnailImageCreate(entry, { 100, 100 }).isNull());
    EXPECT_EQ(QDir(cacheRoot() + "/normal").entryList(QDir::Files),
        QStringList { QFileInfo(entry).fileName() });
}

} // namespace
