// The Carbon-era kits' preference files: opened, created, read, written, cut and closed by
// name in the host's own folder, with the File Manager's result codes for what cannot be done.
#include "sim/quarkxpress/host/PreferenceFiles.h"

#include "platform/xtkit/XTCarbonKits.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace sim::quarkxpress::test {
namespace {

using Client = LinkedCarbonClient;
using xtkit::XTOp;

class PreferenceFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder outlives the host, so files of an earlier test or run are removed before the
        // host starts. Without this the first open below might not answer -43, nor the first
        // create XT_NOERR.
        QDir(hostPreferencesFolder(HostKit::carbon5)).removeRecursively();
        HostOptions options;
        options.kit = HostKit::carbon5;
        host = std::make_unique<QuarkXPressHost>(options);
        host->start();
        ASSERT_EQ(Client::addTo(*host, xtkit::XTKit5()).state, XTensionRecord::State::active);
    }

    // Every call is given a fresh host string of the name.
    static XTError open(const QString& name, std::int32_t* file,
        std::int32_t permission = XT_PERM_READWRITE, std::int32_t folder = XT_PREFS_FOLDER)
    {
        const QXStringRef text = Client::string(name);
        // The result is kept so that the string is released after a failed call as well as a
        // successful one.
        const XTError error = Client::call<XTOp::prefFileOpen>(text, folder, permission, file);
        Client::call<XTOp::stringRelease>(text);
        return error;
    }
    static XTError create(const QString& name, std::int32_t folder = XT_PREFS_FOLDER)
    {
        const QXStringRef text = Client::string(name);
        const XTError error = Client::call<XTOp::prefFileCreate>(text, folder);
        Client::call<XTOp::stringRelease>(text);
        return error;
    }
    static QString path(const QString& name)
    {
        return QDir(hostPreferencesFolder(HostKit::carbon5)).filePath(name);
    }

    std::unique_ptr<QuarkXPressHost> host;
};

TEST_F(PreferenceFilesTest, AFileIsCreatedOnceThenReadWrittenAndCutInTheHostsFolder)
{
    const QString name = "Kestrin Orvella 5.0.0 Preferences.prf";
    std::int32_t file = 0;
    // Opening a missing file does not create it: the answer is -43, and the 0 in file is
    // overwritten with -1.
    EXPECT_EQ(open(name, &file), -43);
    EXPECT_EQ(file, -1);
    EXPECT_EQ(create(name), XT_NOERR);
    EXPECT_EQ(create(name), -48);
    EXPECT_TRUE(QFile::exists(path(name)));
    EXPECT_TRUE(path(name).endsWith("/QuarkXPress 5/Preferences/" + name));

    ASSERT_EQ(open(name, &file), XT_NOERR);
    EXPECT_GT(file, 0);
    std::int32_t done = 0;
    // Six bytes written at offset 2 of the empty file make a length of 2 + 6 = 8, and the two
    // bytes skipped read back as zeros. Cutting to 5 leaves 0, 0, a, b, c.
    EXPECT_EQ(Client::call<XTOp::prefFileWrite>(file, 2, 6, "abcdef", &done), XT_NOERR);
    EXPECT_EQ(done, 6);
    std::int32_t length = 0;
    EXPECT_EQ(Client::call<XTOp::prefFileLength>(file, &length), XT_NOERR);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(Client::call<XTOp::prefFileSetLength>(file, 5), XT_NOERR);
    char read[8] = {};
    // Asking for 8 bytes where 5 are left answers the end-of-file code -39, yet the 5 are
    // delivered and counted in done.
    EXPECT_EQ(Client::call<XTOp::prefFileRead>(file, 0, 8, read, &done), -39);
    EXPECT_EQ(done, 5);
    // The length is given because the data begin with zero bytes, at which a C string would end.
    EXPECT_EQ(QByteArray(read, 5), QByteArray("\0\0abc", 5));
    EXPECT_EQ(host->handles().live().preferenceFiles, 1);
    EXPECT_EQ(Client::call<XTOp::prefFileClose>(file), XT_NOERR);
    // A closed number is not taken again: closing or measuring it answers -51.
    EXPECT_EQ(Client::call<XTOp::prefFileClose>(file), -51);
    EXPECT_EQ(Client::call<XTOp::prefFileLength>(file, &length), -51);
    EXPECT_EQ(host->handles().live().preferenceFiles, 0);

    // A file opened to read is not written; one left open is closed when the host quits.
    ASSERT_EQ(open(name, &file, XT_PERM_READ), XT_NOERR);
    EXPECT_EQ(Client::call<XTOp::prefFileWrite>(file, 0, 1, "x", &done), -61);
    EXPECT_EQ(Client::call<XTOp::prefFileSetLength>(file, 0), -61);
    host->quit();
    EXPECT_EQ(host->handles().live().preferenceFiles, 0);
    // Five bytes on disk show that the refused write and cut changed nothing.
    EXPECT_EQ(QFile(path(name)).size(), 5);
}

TEST_F(PreferenceFilesTest, NamesAndFoldersOutsideTheHostsFolderAreRefused)
{
    std::int32_t file = 0;
    // The last name is given its length of 3, or the conversion would stop at the zero byte and
    // try a plain "a".
    for (const QString& name : { QString("../escape.prf"), QString("a/b.prf"), QString(".."),
             QString(), QString::fromUtf8("a\0b", 3) }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(create(name), -37);
        EXPECT_EQ(open(name, &file), -37);
    }
    EXPECT_FALSE(
        QFile::exists(QDir(hostPreferencesFolder(HostKit::carbon5)).filePath("../escape.prf")));
    EXPECT_EQ(create("x.prf", 2), -50);
    // The file is made first, so that the refusal of permission 7 cannot be the -43 of a missing
    // file.
    ASSERT_EQ(create("x.prf"), XT_NOERR);
    EXPECT_EQ(open("x.prf", &file, 7), -50);
    // A folder of the name is no file.
    ASSERT_TRUE(QDir().mkpath(path("Folder.prf")));
    EXPECT_EQ(open("Folder.prf", &file), -43);
}

} // namespace
} // namespace sim::quarkxpress::test
