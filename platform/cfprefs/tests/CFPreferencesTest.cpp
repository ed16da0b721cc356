/*
 * Sets, copies and synchronizes preferences as a program would, and compares the answers with the
 * property list file in the configuration folder. A value that was set stays pending in memory
 * until its application id is synchronized, so many tests look both before and after that call.
 * Pending changes and files outlive a test, which is why the tests use application ids of their
 * own. Files from other programs are imitated by writing them directly, past the preferences
 * calls.
 */
#include "platform/cfprefs/CFPreferences.h"

#include "platform/cfprefs/PropertyList.h"
#include "platform/cfprefs/tests/BinaryPropertyLists.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QStandardPaths>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Looked up at each call, so that it follows a change of XDG_CONFIG_HOME within the process.
QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString domainFile(const QString& id)
{
    return configFolder() + "/" + id + ".plist";
}

// A failed ASSERT here leaves this function only; the calling test goes on. The file is closed on
// return, so the contents are on disk when the caller reads them.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
}

// The names come sorted, so two calls can be compared as lists to see that nothing was added or
// renamed.
QStringList filesStartingWith(const QString& prefix)
{
    return QDir(configFolder()).entryList({ prefix + "*" }, QDir::Files | QDir::Hidden);
}

TEST(CFPreferences, KeepsTheirOwnCopyOfWhatTheCallerGave)
{
    // Texts over storage the caller owns, as a plug-in's literals are: gone once it unloads.
    char16_t id[] = u"test.borrowed";
    char16_t key[] = u"name";
    char16_t text[] = u"value";
    // fromRawData copies nothing: the string points into the caller's array, and plain copies of
    // it go on sharing that array.
    const auto borrowed = [](const char16_t* chars, qsizetype size) {
        return QString::fromRawData(reinterpret_cast<const QChar*>(chars), size);
    };
    // Lengths leave out the closing NUL: "test.borrowed" has 13 characters.
    const QString borrowedID = borrowed(id, 13);
    CFPreferencesSetAppValue(borrowed(key, 4),
        QVariantMap { { borrowed(key, 4), QVariantList { borrowed(text, 5) } } }, borrowedID);
    // Any string still pointing into the arrays now reads as a row of x. The last element, the
    // closing NUL, is left alone.
    std::fill(std::begin(id), std::end(id) - 1, u'x');
    std::fill(std::begin(key), std::end(key) - 1, u'x');
    std::fill(std::begin(text), std::end(text) - 1, u'x');
    // Still pending, so only the copy in memory can answer.
    EXPECT_EQ(CFPreferencesCopyAppValue("name", "test.borrowed"),
        QVariant(QVariantMap { { "name", QVariantList { QString("value") } } }));
    // The id has to be a copy too: a shared one would by now name another file.
    EXPECT_TRUE(CFPreferencesAppSynchronize("test.borrowed"));
    EXPECT_TRUE(QFile::exists(domainFile("test.borrowed")));
}

TEST(CFPreferences, ValuesKeepTheirTypesThroughTheFile)
{
    const QString id = "test.types";
    // Whole seconds in UTC, since dates in an XML property list carry no fractions of a second.
    const QDateTime date(QDate(2020, 5, 17), QTime(8, 30, 0), Qt::UTC);
    const QVariantMap nested { { "path", QString("/Applications/A.app") }, { "isSelected", true } };
    const struct {
        const char* key;
        QVariant value;
        int type;
    } cases[] = {
        { "integer", qint64(5), QMetaType::LongLong },
        { "real", 5.0, QMetaType::Double },
        { "boolean", false, QMetaType::Bool },
        { "string", QString("Untitled.rtf"), QMetaType::QString },
        { "date", date, QMetaType::QDateTime },
        { "data", QByteArray("\x00\x7f", 2), QMetaType::QByteArray },
        { "array", QVariantList { nested, qint64(3) }, QMetaType::QVariantList },
        { "dictionary", nested, QMetaType::QVariantMap },
    };
    for (const auto& c : cases)
        CFPreferencesSetAppValue(c.key, c.value, id);
    ASSERT_TRUE(CFPreferencesAppSynchronize(id));

    // Read past the preferences calls, so that the file itself is tested and not just the copy in
    // memory.
    const std::optional<QVariant> onDisk = cfprefs::readPropertyListFile(domainFile(id));
    ASSERT_TRUE(onDisk);
    for (const auto& c : cases) {
        for (const QVariant& read :
            { onDisk->toMap().value(c.key), CFPreferencesCopyAppValue(c.key, id) }) {
            // The type needs its own check: a real 5.0 that came back as the integer 5 would still
            // compare equal.
            EXPECT_EQ(read.typeId(), c.type) << c.key;
            EXPECT_EQ(read, c.value) << c.key;
        }
    }
    // The type of the outer list says nothing about its items, so the integer 3 inside it is
    // checked by itself.
    EXPECT_EQ(CFPreferencesCopyAppValue("array", id).toList()[1].typeId(), QMetaType::LongLong);
    EXPECT_FALSE(CFPreferencesCopyAppValue("absent", id).isValid());
}

TEST(CFPreferences, SynchronizeMergesPendingChangesWithWhatIsOnDisk)
{
    const QString id = "test.merge";
    CFPreferencesSetAppValue("mine", qint64(1), id);
    CFPreferencesSetAppValue("gone", true, id);
    // Both keys must reach the disk first; otherwise the later removal of "gone" would have
    // nothing in the file to remove.
    ASSERT_TRUE(CFPreferencesAppSynchronize(id));

    // Another program changes the file meanwhile.
    QVariantMap external = cfprefs::readPropertyListFile(domainFile(id))->toMap();
    external.insert("theirs", QString("x"));
    // Written without the preferences calls, so the domain in memory knows nothing of "theirs"
    // until it next reads the file.
    ASSERT_TRUE(cfprefs::writePropertyListFile(domainFile(id), external));

    CFPreferencesSetAppValue("mine", qint64(2), id);
    // An invalid QVariant removes the key. The removal is pending like any other change, and the
    // copy below must already honour it while the file still holds the old value.
    CFPreferencesSetAppValue("gone", QVariant(), id);
    EXPECT_FALSE(CFPreferencesCopyAppValue("gone", id).isValid());
    ASSERT_TRUE(CFPreferencesAppSynchronize(id));

    const QVariantMap stored = cfprefs::readPropertyListFile(domainFile(id))->toMap();
    // The whole map is compared: "mine" takes the pending 2 over the 1 on disk, "theirs" survives
    // although it was never set here, and "gone" is absent.
    EXPECT_EQ(stored, (QVariantMap { { "mine", qint64(2) }, { "theirs", QString("x") } }));
    EXPECT_EQ(CFPreferencesCopyAppValue("theirs", id), QVariant(QString("x")));
}

TEST(CFPreferences, AValueWithoutPropertyListFormIsNotStored)
{
    const QString id = "test.unstorable";
    CFPreferencesSetAppValue("size", qint64(3), id);
    // QSize has no property list form. The call is dropped rather than taken as a removal, so the
    // pending 3 stays and can still be saved.
    CFPreferencesSetAppValue("size", QVariant::fromValue(QSize(1, 2)), id);
    EXPECT_EQ(CFPreferencesCopyAppValue("size", id), QVariant(qint64(3)));
    EXPECT_TRUE(CFPreferencesAppSynchronize(id));
}

TEST(CFPreferences, CorruptFileIsSetAsideAndTheDomainStartsEmpty)
{
    // Being well formed is not enough: the third case parses but has an array as its root, and the
    // last is a valid list which trailing blanks push beyond the size limit.
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        { "garbage", "\x01\x02 not a property list" },
        { "truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>viewType</key>" },
        { "not a dictionary", "<plist version=\"1.0\"><array><true/></array></plist>" },
        { "binary garbage", QByteArray("bplist00") + QByteArray(40, '\xff') },
        { "too large",
            "<plist version=\"1.0\"><dict/></plist>"
                + QByteArray(int(cfprefs::kMaxPropertyListFileSize), ' ') },
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new id for each case, test.corrupt1 to test.corrupt5, so that exactly one set-aside
        // file can be expected for each.
        const QString id = QString("test.corrupt%1").arg(++n);
        writeFile(domainFile(id), c.contents);

        // This first use of the id loads the file, and the loading alone must move it aside;
        // nothing has been saved yet.
        EXPECT_FALSE(CFPreferencesCopyAppValue("viewType", id).isValid()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(domainFile(id))) << c.name;
        const QStringList aside = filesStartingWith(id + ".plist.corrupt-");
        ASSERT_EQ(aside.size(), 1) << c.name;
        QFile setAside(configFolder() + "/" + aside.first());
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
        EXPECT_EQ(setAside.readAll(), c.contents) << c.name;

        // The program goes on and saves a fresh file; the set-aside one stays as it was.
        CFPreferencesSetAppValue("viewType", qint64(1), id);
        ASSERT_TRUE(CFPreferencesAppSynchronize(id)) << c.name;
        EXPECT_EQ(cfprefs::readPropertyListFile(domainFile(id))->toMap().value("viewType"),
            QVariant(qint64(1)));
        // The same single name as before: the save did not set aside a second file.
        EXPECT_EQ(filesStartingWith(id + ".plist.corrupt-"), aside) << c.name;
    }
}

TEST(CFPreferences, ApplicationIdsAreSeparateFiles)
{
    CFPreferencesSetAppValue("key", QString("first"), "test.first");
    CFPreferencesSetAppValue("key", QString("second"), "test.second");
    ASSERT_TRUE(CFPreferencesAppSynchronize("test.first"));
    // Synchronizing one id must leave the pending changes of the other in memory only.
    EXPECT_FALSE(QFileInfo::exists(domainFile("test.second")));
    ASSERT_TRUE(CFPreferencesAppSynchronize("test.second"));
    EXPECT_EQ(cfprefs::readPropertyListFile(domainFile("test.first"))->toMap().value("key"),
        QVariant(QString("first")));
    EXPECT_EQ(cfprefs::readPropertyListFile(domainFile("test.second"))->toMap().value("key"),
        QVariant(QString("second")));
}

TEST(CFPreferences, RefusedApplicationIdsTouchNoFile)
{
    // The last id is built with its length, as the text would otherwise end at the NUL and be the
    // acceptable "a".
    const QString refused[] = { "", ".", "..", "a/b", "../x", QString::fromUtf8("a\0b", 3) };
    const QStringList before = QDir(configFolder()).entryList(QDir::AllEntries | QDir::Hidden);
    for (const QString& id : refused) {
        CFPreferencesSetAppValue("key", true, id);
        EXPECT_FALSE(CFPreferencesCopyAppValue("key", id).isValid()) << id.toStdString();
        EXPECT_FALSE(CFPreferencesAppSynchronize(id)) << id.toStdString();
        EXPECT_FALSE(cfprefs::preferencesFilePath(id)) << id.toStdString();
    }
    EXPECT_EQ(QDir(configFolder()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // The id "../x" would land one folder up, where the listing compared above cannot see it.
    EXPECT_FALSE(QFileInfo::exists(configFolder() + "/../x.plist"));
}

TEST(CFPreferences, CurrentApplicationStandsForTheBundleIdOrTheProgramName)
{
    const QString programFile = domainFile(QCoreApplication::applicationName());
    EXPECT_EQ(cfprefs::preferencesFilePath(kCFPreferencesCurrentApplication), programFile);

    // This setting holds for the whole process, so the test clears it again at the end; the
    // constant then stands for the program name once more.
    cfprefs::setCurrentApplicationID("com.example.current");
    CFPreferencesSetAppValue("key", qint64(9), kCFPreferencesCurrentApplication);
    EXPECT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    // Stored through the constant and read by the explicit id: both must lead to the same domain.
    EXPECT_EQ(CFPreferencesCopyAppValue("key", "com.example.current"), QVariant(qint64(9)));
    EXPECT_TRUE(QFileInfo::exists(domainFile("com.example.current")));
    EXPECT_FALSE(QFileInfo::exists(programFile));

    cfprefs::setCurrentApplicationID({});
    EXPECT_EQ(cfprefs::preferencesFilePath(kCFPreferencesCurrentApplication), programFile);
}

TEST(CFPreferences, ValuesThatCannotBeWrittenBackDoNotBlockSaving)
{
    using namespace plisttest;
    const QString id = "test.unwritable";
    // {"Preferences": {"exportFileName": "a\0b", "viewType": 1}, "Other": ["x\0"]}, the
    // texts with NUL in UTF-16, as another program may have written them.
    writeFile(domainFile(id),
        binaryPropertyList({
            dictionaryObject({ 1, 2 }, { 3, 4 }),
            asciiObject("Preferences"),
            asciiObject("Other"),
            dictionaryObject({ 5, 6 }, { 7, 8 }),
            arrayObject({ 9 }),
            asciiObject("exportFileName"),
            asciiObject("viewType"),
            utf16Object(std::u16string(u"a\0b", 3)),
            integerObject(1),
            utf16Object(std::u16string(u"x\0", 2)),
        }));

    // Handed out marked, for the application's schema to take as a value of the wrong type.
    const QVariantMap stored = CFPreferencesCopyAppValue("Preferences", id).toMap();
    // Only the text with NUL is marked. Its dictionary stays, and "viewType" beside it reads as an
    // ordinary integer.
    EXPECT_TRUE(cfprefs::isUnwritableValue(stored.value("exportFileName")));
    EXPECT_EQ(stored.value("viewType"), QVariant(qint64(1)));

    // The changed key has nothing to do with the unwritable texts, but a save writes the whole
    // domain, so they have to be left out for it to succeed.
    CFPreferencesSetAppValue("windowWidth", 1200.0, id);
    ASSERT_TRUE(CFPreferencesAppSynchronize(id));
    const QVariantMap onDisk = cfprefs::readPropertyListFile(domainFile(id))->toMap();
    EXPECT_EQ(onDisk.value("windowWidth"), QVariant(1200.0));
    // "exportFileName" is gone and its neighbour kept; below, the list in "Other" loses its one
    // text and reads as empty.
    EXPECT_EQ(onDisk.value("Preferences").toMap(), QVariantMap({ { "viewType", qint64(1) } }));
    EXPECT_EQ(onDisk.value("Other").toList(), QVariantList());
    EXPECT_TRUE(filesStartingWith(id + ".plist.corrupt-").isEmpty());

    CFPreferencesSetAppValue("windowWidth", 900.0, id);
    EXPECT_TRUE(CFPreferencesAppSynchronize(id)) << "and every later save";
}

TEST(CFPreferences, PendingChangesSurviveAFailedWrite)
{
    const QString id = "test.failure";
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    testsupport::FixtureTree tree({ { "file", "not a folder" } });
    // A configuration folder that cannot be created: its parent is a plain file.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tree.path("file/config")));
    CFPreferencesSetAppValue("key", qint64(7), id);
    // The result is kept and checked only after the variable is restored: a failed ASSERT here
    // would leave the broken folder in place for the tests that follow.
    const bool written = CFPreferencesAppSynchronize(id);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    EXPECT_FALSE(written);
    // Nothing is set again before this call, so the 7 can come only from the change that the
    // failed write left pending.
    ASSERT_TRUE(CFPreferencesAppSynchronize(id));
    EXPECT_EQ(
        cfprefs::readPropertyListFile(domainFile(id))->toMap().value("key"), QVariant(qint64(7)));
}

} // namespace
