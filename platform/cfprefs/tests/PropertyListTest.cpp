/*
 * Checks the reading and writing of property lists, and the replacing and moving of files beneath
 * it. Values go out through the XML writer and back through the reader, while binary lists are put
 * together by hand, since they must also hold cycles, bad references and texts with NUL. Several
 * malformed cases are a valid small list with one byte changed, so their indexes depend on its
 * exact layout. Limits are tested from both sides, with one case that passes and one that is
 * refused.
 */
#include "platform/cfprefs/PropertyList.h"

#include "platform/cfprefs/AtomicFile.h"
#include "platform/cfprefs/tests/BinaryPropertyLists.h"
#include "tests/support/FixtureTree.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>

namespace {

using cfprefs::fromPropertyListData;
using cfprefs::readPropertyListFile;
using cfprefs::writePropertyListFile;

// Equal values of equal types all the way down (QVariant's == compares 5 and 5.0 as equal).
void expectSameTyped(const QVariant& expected, const QVariant& actual, const QString& where = {})
{
    // A failed ASSERT leaves just this level of the recursion; the callers go on with the next key
    // or item, and the path in where tells them apart.
    ASSERT_EQ(expected.typeId(), actual.typeId()) << where.toStdString();
    if (expected.typeId() == QMetaType::QVariantMap) {
        const QVariantMap e = expected.toMap();
        const QVariantMap a = actual.toMap();
        // Maps keep their keys sorted, so equal key lists mean that no key is missing or extra,
        // and value() below finds each one.
        ASSERT_EQ(e.keys(), a.keys()) << where.toStdString();
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            expectSameTyped(it.value(), a.value(it.key()), where + "/" + it.key());
    } else if (expected.typeId() == QMetaType::QVariantList) {
        const QVariantList e = expected.toList();
        const QVariantList a = actual.toList();
        ASSERT_EQ(e.size(), a.size()) << where.toStdString();
        for (qsizetype i = 0; i < e.size(); ++i)
            expectSameTyped(e[i], a[i], where + "/" + QString::number(i));
    } else {
        EXPECT_EQ(expected, actual) << where.toStdString();
    }
}

QVariantMap everyType()
{
    // A leap day, and in the map below a date before 2001, the year from which Core Foundation
    // counts time: its seconds are negative there.
    const QDateTime date(QDate(2016, 2, 29), QTime(13, 45, 7), Qt::UTC);
    QVariantMap inner {
        { "date", date },
        { "before2001", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC) },
        { "data", QByteArray("\x00\x01\xff<&>", 6) },
        { "empty list", QVariantList {} },
        { "empty map", QVariantMap {} },
    };
    // Chosen to be lost easily: 2^40 needs more than 32 bits, 5.0 could return as an integer, and
    // an XML parser turns a plain carriage return into a line feed unless it is written as a
    // character reference.
    return {
        { "integer", qint64(5) },
        { "negative", qint64(-42) },
        { "large", qint64(1) << 40 },
        { "real", 5.0 },
        { "fraction", 0.1 },
        { "yes", true },
        { "no", false },
        { "text", QString::fromUtf8("Caf\u00e9 \u2009\u2026 \r<&>\"'") },
        { "empty text", QString() },
        { "list", QVariantList { qint64(1), 2.5, QString("x"), QVariantList { true }, inner } },
        { "nested", inner },
    };
}

TEST(PropertyListFile, RoundTripKeepsEveryTypeNested)
{
    testsupport::FixtureTree tree;
    const QString path = tree.path("round.plist");
    QString error;
    ASSERT_TRUE(writePropertyListFile(path, everyType(), &error)) << error.toStdString();
    const std::optional<QVariant> read = readPropertyListFile(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    expectSameTyped(everyType(), *read);
}

TEST(PropertyListFile, IntegersOfAnyWidthComeBackAsInteger)
{
    // Each value fits a signed 64-bit integer, the quint64 included; the reader has that one
    // integer type whatever the width written.
    const QVariantList written { int(7), uint(8), short(9), qint64(10), quint64(11) };
    const std::optional<QVariant> read
        = fromPropertyListData(cfprefs::toXMLPropertyList(written), nullptr);
    ASSERT_TRUE(read);
    for (const QVariant& value : read->toList())
        EXPECT_EQ(value.typeId(), QMetaType::LongLong);
}

// {"a": 1, "b": [true]} in binary form, made by hand.
QByteArray smallBinaryPropertyList()
{
    // The header takes 8 bytes, so object 0 starts at offset 8. It is a dictionary of two entries:
    // first the references to its keys, objects 1 and 2, then those to its values, objects 3 and
    // 4.
    QByteArray data("bplist00");
    data += QByteArray::fromHex("d201020304"
                                "5161"
                                "5162"
                                "1001"
                                "a105"
                                "09");
    // One byte for each offset: object 0 takes 5 bytes from 0x08, so object 1 starts at 0x0d, and
    // so on to object 5 at 0x15. The table itself follows at 0x16.
    data += QByteArray::fromHex("080d0f111315"); // offsets of objects 0..5
    // Six unused bytes, then the width of an offset and the width of a reference, 1 byte each.
    data += QByteArray::fromHex("000000000000"
                                "01"
                                "01");
    // Three big-endian numbers of 8 bytes: 6 objects, object 0 as the root, and the offset table
    // at 0x16, which is 22 = 8 + 14 bytes of objects.
    data += QByteArray::fromHex("0000000000000006"
                                "0000000000000000"
                                "0000000000000016");
    return data;
}

TEST(PropertyListData, ReadsBinaryPropertyLists)
{
    QString error;
    const std::optional<QVariant> read = fromPropertyListData(smallBinaryPropertyList(), &error);
    ASSERT_TRUE(read) << error.toStdString();
    expectSameTyped(QVariantMap { { "a", qint64(1) }, { "b", QVariantList { true } } }, *read);
}

QByteArray nestedXML(int depth)
{
    // The plist element is no container, so depth arrays give a nesting of exactly depth.
    return "<plist>" + QByteArray("<array>").repeated(depth)
        + QByteArray("</array>").repeated(depth) + "</plist>";
}

// A binary list of arrays, each object holding the next one refs times; the last is empty.
QByteArray binaryChain(int objects, int refs)
{
    QByteArray body;
    QByteArray offsets;
    for (int i = 0; i < objects; ++i) {
        offsets.append(char(0));
        offsets.append(char(0));
        offsets.append(char(0));
        // Taken before the object is appended: the offset counts from the start of the file, past
        // the 8 bytes of header. It is stored in three bytes, highest first.
        const quint32 at = quint32(8 + body.size());
        offsets[offsets.size() - 3] = char(at >> 16);
        offsets[offsets.size() - 2] = char(at >> 8);
        offsets[offsets.size() - 1] = char(at);
        // The last object is the empty array, which ends the chain; a reference from it would
        // point past the table.
        if (i == objects - 1) {
            body.append(char(0xa0));
            continue;
        }
        // The count sits in the low four bits, where 15 would announce a separate integer, so refs
        // must stay below 15.
        body.append(char(0xa0 | refs));
        for (int r = 0; r < refs; ++r) {
            // References are two bytes, highest first, and all of them name the next object. With
            // refs 2, three objects expand to 1 + 2 + 4 = 7 values.
            body.append(char((i + 1) >> 8));
            body.append(char(i + 1));
        }
    }
    // Offsets of three bytes and references of two, matching what the loop wrote.
    QByteArray trailer = QByteArray(6, 0) + QByteArray::fromHex("0302");
    auto be64 = [&trailer](quint64 value) {
        for (int shift = 56; shift >= 0; shift -= 8)
            trailer.append(char(value >> shift));
    };
    be64(quint64(objects));
    be64(0);
    be64(quint64(8 + body.size()));
    return "bplist00" + body + offsets + trailer;
}

TEST(PropertyListData, RefusesMalformedAndHostileData)
{
    QByteArray selfReferencing = smallBinaryPropertyList();
    // Object 4 starts at 8 + 11 = 19, so byte 20 is its one reference; changed from 5 to 4, it
    // names its own array.
    selfReferencing[8 + 11 + 1] = 4; // the array [true] now holds itself
    QByteArray badReference = smallBinaryPropertyList();
    badReference[8 + 12] = char(0x40); // the array refers to object 64 of 6
    QByteArray nulInKey = smallBinaryPropertyList();
    // Object 1 starts at byte 13 with its marker; byte 14 is its only character.
    nulInKey[8 + 6] = 0; // the key "a" becomes "\0"
    QByteArray badTrailer = smallBinaryPropertyList();
    // The last byte of the trailer is the low byte of the table offset: 0x16 becomes 0x7f, which
    // is 127 in a file of 60 bytes.
    badTrailer[badTrailer.size() - 1] = char(0x7f); // offset table beyond the file

    // The html case is balanced and fails only for its root element. The last case stands for 2^60
    // - 1 values in 60 small objects, so it must be refused before any tree is built.
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        { "empty", "" },
        { "not a plist", "hello world" },
        { "html", "<html><body></body></html>" },
        { "truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>" },
        { "mismatched", "<plist><dict></array></plist>" },
        { "two roots", "<plist><true/></plist><plist><true/></plist>" },
        { "nested too deeply", nestedXML(cfprefs::kMaxPropertyListDepth + 1) },
        { "binary cycle", selfReferencing },
        { "binary bad reference", badReference },
        { "binary bad trailer", badTrailer },
        { "binary key holding NUL", nulInKey },
        { "binary truncated", smallBinaryPropertyList().chopped(5) },
        { "binary nested too deeply", binaryChain(cfprefs::kMaxPropertyListDepth + 2, 1) },
        { "binary expands hugely", binaryChain(60, 2) },
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(fromPropertyListData(c.data, &error)) << c.name;
        // A refusal has to come with a reason, whichever stage made it.
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(PropertyListData, AcceptsNestingUpToTheLimit)
{
    // Exactly the limit must pass in both forms; one array more is refused for XML in the test
    // above.
    EXPECT_TRUE(fromPropertyListData(nestedXML(cfprefs::kMaxPropertyListDepth), nullptr));
    EXPECT_TRUE(fromPropertyListData(binaryChain(cfprefs::kMaxPropertyListDepth, 1), nullptr));
    EXPECT_TRUE(fromPropertyListData(binaryChain(12, 2), nullptr)); // shared, small when expanded
}

TEST(PropertyListData, ExpansionIsBoundedByValuesAndByBytes)
{
    using namespace plisttest;
    // One megabyte of data, referred to by an array n times.
    const auto sharedData = [](int n) {
        // Object 0 is the array and object 1 the data, so each of the n references adds 1 MiB to
        // the expanded tree but only two bytes to the file.
        return binaryPropertyList({ arrayObject(std::vector<quint16>(size_t(n), 1)),
            dataObject(QByteArray(1 << 20, 'd')) });
    };
    // 2^16 - 1 = 65535 values pass and 2^17 - 1 = 131071 do not. At 64 bytes each the latter come
    // to about 8 MiB, well under the 30 MiB of data accepted below, so their number decides and
    // not their bytes.
    const struct {
        const char* name;
        QByteArray data;
        bool accepted;
    } cases[] = {
        // binaryChain(n, 2) expands to 2^n - 1 values.
        { "values at the limit", binaryChain(16, 2), true },
        { "values beyond the limit", binaryChain(17, 2), false },
        { "data within the bytes allowed", sharedData(30), true },
        { "data beyond the bytes allowed", sharedData(40), false },
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(fromPropertyListData(c.data, &error).has_value(), c.accepted)
            << c.name << ": " << error.toStdString();
    }
    // The file holds the data once, with 80 bytes of references: its own size cannot be why it was
    // refused.
    ASSERT_LT(sharedData(40).size(), 2 << 20) << "the file itself is small";
}

TEST(PropertyListData, ReadsLargeArraysInOrder)
{
    using namespace plisttest;
    // With the root this makes 60001 objects, which two-byte references can still number.
    constexpr int count = 60000;
    // An empty place for the root, which has to be object 0 but can be built only when the numbers
    // of its items are known.
    Objects objects { {} };
    std::vector<quint16> items;
    for (int i = 0; i < count; ++i) {
        // The size before the append is the number the next object will get: 1 for the first item,
        // as 0 is the root.
        items.push_back(quint16(objects.size()));
        objects.push_back(integerObject(quint32(i * 7)));
    }
    objects[0] = arrayObject(items);

    QString error;
    const std::optional<QVariant> read = fromPropertyListData(binaryPropertyList(objects), &error);
    ASSERT_TRUE(read) << error.toStdString();
    const QVariantList list = read->toList();
    ASSERT_EQ(list.size(), count);
    // The value tells the place: item 997 must be 6979. A sample is enough to show items shifted
    // or swapped in blocks, and the last one is checked below.
    for (int i = 0; i < count; i += 997)
        EXPECT_EQ(list[i], QVariant(qint64(i * 7))) << i;
    EXPECT_EQ(list.last(), QVariant(qint64((count - 1) * 7)));
}

// {"name": "a\0b", "list": ["x\0", "ok"], "count": 1}, the texts with NUL in UTF-16.
QByteArray propertyListWithNulTexts()
{
    using namespace plisttest;
    // Keys are objects 1 to 3 and their values 4 to 6, in the same order; the list, object 5,
    // refers on to 7 and 8. The UTF-16 texts are given with their lengths, or they would end at
    // the NUL.
    return binaryPropertyList({
        dictionaryObject({ 1, 2, 3 }, { 4, 5, 6 }),
        asciiObject("name"),
        asciiObject("list"),
        asciiObject("count"),
        utf16Object(std::u16string(u"a\0b\u00e9", 4)),
        arrayObject({ 7, 8 }),
        integerObject(1),
        utf16Object(std::u16string(u"x\0", 2)),
        asciiObject("ok"),
    });
}

TEST(PropertyListData, TextsThatCannotBeWrittenBackAreMarked)
{
    QString error;
    const std::optional<QVariant> read = fromPropertyListData(propertyListWithNulTexts(), &error);
    ASSERT_TRUE(read) << error.toStdString();
    const QVariantMap map = read->toMap();
    // The keys come sorted, not in the order of the file, and the entry with the unwritable text
    // is still there.
    ASSERT_EQ(map.keys(), QStringList({ "count", "list", "name" }));
    EXPECT_TRUE(cfprefs::isUnwritableValue(map["name"]));
    const QVariantList list = map["list"].toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(cfprefs::isUnwritableValue(list[0]));
    EXPECT_EQ(list[1], QVariant(QString("ok")));

    // One marked text anywhere makes the writer refuse the whole value: it returns nothing and
    // names the NUL as the reason.
    EXPECT_TRUE(cfprefs::toXMLPropertyList(*read, &error).isEmpty());
    EXPECT_TRUE(error.contains("NUL")) << error.toStdString();
    const std::optional<QVariant> writable = cfprefs::withoutUnwritableValues(*read);
    ASSERT_TRUE(writable);
    // Marked values are taken out with their place: the key "name" goes, and the list shrinks to
    // its one good text instead of keeping a gap.
    expectSameTyped(
        QVariantMap { { "count", qint64(1) }, { "list", QVariantList { QString("ok") } } },
        *writable);
    EXPECT_FALSE(cfprefs::toXMLPropertyList(*writable).isEmpty());
}

TEST(PropertyListFile, ReadRefusesWhatIsNoPropertyListFile)
{
    testsupport::FixtureTree tree({ { "folder/", {} } });
    // The contents are a valid list followed by blanks, so only the size can be the reason for
    // refusing it.
    const QString large = tree.add(
        "large.plist", nestedXML(1) + QByteArray(int(cfprefs::kMaxPropertyListFileSize), ' '));
    for (const QString& path : { tree.path("missing.plist"), tree.path("folder"), large }) {
        QString error;
        EXPECT_FALSE(readPropertyListFile(path, &error)) << path.toStdString();
        // The message must name the file, since the caller may pass it on without adding the path.
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

TEST(PropertyListFile, ValuesWithoutPropertyListFormAreRefusedAndNothingIsWritten)
{
    testsupport::FixtureTree tree({ { "prefs.plist", "old contents" } });
    const QString path = tree.path("prefs.plist");
    // The bad value may be the root, an item, an entry or a key. The quint64 maximum does not fit
    // the signed 64-bit integers the reader returns, and an invalid QVariant is no value at all.
    const QVariant cases[] = {
        QVariantMap { { "point", QPoint(1, 2) } },
        QVariantList { QString::fromUtf8("a\0b", 3) },
        QVariantMap { { QString::fromUtf8("k\0", 2), true } },
        QVariantMap { { "date", QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC) } },
        QVariant(std::numeric_limits<quint64>::max()),
        QVariant(),
    };
    for (const QVariant& value : cases) {
        QString error;
        EXPECT_FALSE(writePropertyListFile(path, value, &error));
        EXPECT_FALSE(error.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The value must be turned down before the old file is replaced, so its contents stay byte
        // for byte.
        EXPECT_EQ(file.readAll(), "old contents");
    }
}

TEST(AtomicFile, ReplacesWithoutLeavingTemporaryFilesAndKeepsPermissions)
{
    testsupport::FixtureTree tree({ { "prefs.plist", "old" } });
    const QString path = tree.path("prefs.plist");
    ::chmod(QFile::encodeName(path).constData(), 0640);
    ASSERT_TRUE(writePropertyListFile(path, QVariantMap { { "a", true } }));
    // The second write replaces the file made by the first, so the permissions must have been
    // carried over to that one as well.
    ASSERT_TRUE(writePropertyListFile(path, QVariantMap { { "a", false } }));
    // Hidden entries are listed too, or a leftover temporary file whose name starts with a dot
    // would go unseen.
    const QStringList entries
        = QDir(tree.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(entries, QStringList { "prefs.plist" });
    // Mode 0640. Qt reports the rights of the current user as well, who owns the file here, hence
    // both the Owner and the User flags.
    EXPECT_EQ(QFile::permissions(path),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
            | QFile::ReadGroup);
    EXPECT_EQ(readPropertyListFile(path)->toMap().value("a"), QVariant(false));
}

TEST(AtomicFile, WritesThroughASymbolicLink)
{
    testsupport::FixtureTree tree({ { "real/prefs.plist", "old" } });
    const QString link = tree.path("prefs.plist");
    ASSERT_TRUE(QFile::link(tree.path("real/prefs.plist"), link));
    ASSERT_TRUE(writePropertyListFile(link, QVariantMap { { "a", qint64(1) } }));
    // Renaming a new file onto the link's own path would have put a plain file there and left the
    // target with its old contents.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readPropertyListFile(tree.path("real/prefs.plist"))->toMap().value("a"),
        QVariant(qint64(1)));
}

TEST(AtomicFile, FailureReportsAndLeavesNothingBehind)
{
    testsupport::FixtureTree tree;
    QString error;
    // The folder does not exist, and the writer is not to create it: the tree must still be empty
    // afterwards.
    EXPECT_FALSE(cfprefs::writeFileAtomically(tree.path("missing/prefs.plist"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(tree.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(AtomicFile, MoveAsideNeverReplacesAnExistingFile)
{
    testsupport::FixtureTree tree({
        { "a.plist", "bad" },
        { "a.plist.corrupt-x", "earlier" },
        { "a.plist.corrupt-x-1", "earlier 1" },
    });
    // The plain suffix and the one with -1 are both taken, so the number goes up until a free name
    // is found, here -2.
    const std::optional<QString> moved = cfprefs::moveAside(tree.path("a.plist"), ".corrupt-x");
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, tree.path("a.plist.corrupt-x-2"));
    EXPECT_FALSE(QFileInfo::exists(tree.path("a.plist")));
    const struct {
        const char* name;
        QByteArray contents;
    } expected[] = {
        { "a.plist.corrupt-x", "earlier" },
        { "a.plist.corrupt-x-1", "earlier 1" },
        { "a.plist.corrupt-x-2", "bad" },
    };
    // The earlier files must be untouched, and the moved one must hold what a.plist held.
    for (const auto& e : expected) {
        QFile file(tree.path(e.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << e.name;
        EXPECT_EQ(file.readAll(), e.contents) << e.name;
    }
    // With no file to move there is no new name to return.
    EXPECT_FALSE(cfprefs::moveAside(tree.path("gone.plist"), ".x"));
}

} // namespace
