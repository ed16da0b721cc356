/*
 * Writes compound files with one to nine streams and reads them back with a small independent
 * reader. The reader first rebuilds the FAT from the header and the DIFAT chain, then follows the
 * directory's chain through it, and from there any stream's. The test walks the directory as a
 * binary tree, comparing stream contents on the way, and checks name order, colours and black
 * heights.
 */
#include "platform/appkit/CompoundFile.h"

#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace appkit;

namespace {

constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;

// Reads what a reader of the format relies on: the FAT found through the header and the
// DIFAT chain, and the directory entries.
class CompoundFileReader {
public:
    // Keeps a reference to the file, which must outlive the reader. The FAT has to be complete
    // before the directory is read, because chain() looks up each next sector in it.
    explicit CompoundFileReader(const QByteArray& file)
        : file_(file)
    {
        const quint32 fatSectors = u32(0x2C);
        std::vector<quint32> fatSectorList;
        for (quint32 i = 0; i < std::min(fatSectors, 109u); ++i)
            fatSectorList.push_back(u32(0x4C + 4 * i));
        // The header lists the first 109 FAT sectors. Each DIFAT sector adds up to 127 more, and
        // its last 4 bytes name the next DIFAT sector. The loop ends by count, so it is skipped
        // when the header's list is enough.
        for (quint32 difat = u32(0x44); fatSectorList.size() < fatSectors;) {
            for (quint32 i = 0; i < 127 && fatSectorList.size() < fatSectors; ++i)
                fatSectorList.push_back(u32(offsetOf(difat) + 4 * i));
            difat = u32(offsetOf(difat) + 4 * 127);
        }
        for (const quint32 sector : fatSectorList) {
            for (quint32 i = 0; i < 128; ++i)
                fat_.push_back(u32(offsetOf(sector) + 4 * i));
        }
        directory_ = chain(u32(0x30), 0);
    }

    struct Entry {
        QString name;
        int type;
        bool red;
        quint32 left, right, child, start, size;
    };
    Entry entry(quint32 id) const
    {
        const char* at = directory_.constData() + qsizetype(id) * 128;
        const auto field = [at](int offset) { return qFromLittleEndian<quint32>(at + offset); };
        const quint16 nameBytes = qFromLittleEndian<quint16>(at + 64);
        // The stored length is in bytes and includes the terminating zero: "Root Entry" has 22,
        // giving 10 characters. A colour byte of 0 means red.
        return { QString::fromUtf16(reinterpret_cast<const char16_t*>(at), nameBytes / 2 - 1),
            at[66], at[67] == 0, field(68), field(72), field(76), field(116), field(120) };
    }
    QByteArray contents(const Entry& e) const { return chain(e.start, e.size); }
    bool fatIsConsistent() const { return consistent_; }

private:
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(file_.constData() + at); }
    // The header takes the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048.
    static qsizetype offsetOf(quint32 sector) { return (qsizetype(sector) + 1) * 512; }
    // The sectors of a chain; a size of 0 reads it to its end.
    QByteArray chain(quint32 sector, quint32 size) const
    {
        QByteArray out;
        for (size_t steps = 0; sector != kEndOfChain; ++steps) {
            // A chain cannot have more steps than the FAT has entries; a longer one runs in a
            // circle. Both this and a sector beyond the FAT end the read and are remembered.
            if (sector >= fat_.size() || steps > fat_.size()) {
                consistent_ = false;
                break;
            }
            out.append(file_.mid(offsetOf(sector), 512));
            sector = fat_[sector];
        }
        return size ? out.left(size) : out;
    }

    const QByteArray& file_;
    std::vector<quint32> fat_;
    QByteArray directory_;
    // Mutable because chain() is const and yet records a broken chain.
    mutable bool consistent_ = true;
};

QByteArray patterned(qsizetype size, char seed)
{
    QByteArray data(size, '\0');
    // i * 7 alone repeats every 256 bytes and would make all 512-byte sectors alike. Adding i /
    // 509 tells neighbours apart, byte 512 being seed + 1 where byte 0 is seed, so swapped sectors
    // are noticed.
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(seed + i * 7 + i / 509);
    return data;
}

} // namespace

TEST(CompoundFile, StreamsReadBackThroughTheirChainsAndTheDirectoryTreeIsRedBlack)
{
    const QStringList names = { QStringLiteral("WordDocument"), QStringLiteral("1Table"),
        QStringLiteral("Data"), QStringLiteral("\u0005SummaryInformation"),
        QStringLiteral("ObjectPool"), QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c"),
        QStringLiteral("0Table") };
    for (qsizetype count = 1; count <= names.size(); ++count) {
        SCOPED_TRACE(count);
        CompoundFileWriter writer;
        std::vector<QByteArray> expected;
        for (qsizetype i = 0; i < count; ++i) {
            // Small streams are lengthened to the mini-stream cut-off; one is big enough for
            // more FAT sectors than the header lists.
            const qsizetype size = i == 0 ? 9 * 1024 * 1024 : i % 2 ? 10 : 5000 + i;
            const QByteArray data = patterned(size, char(i));
            writer.beginStream(names[i]);
            writer.file().append(data);
            // A 10-byte stream is expected back with 4086 zeros behind it; one of 4096 bytes or
            // more comes back unchanged.
            expected.push_back(data + QByteArray(std::max<qsizetype>(0, 4096 - size), '\0'));
        }
        const std::optional<QByteArray> file = writer.finish(QUuid());
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size() % 512, 0);
        // The first stream alone fills 18432 sectors, which at 128 entries each takes 144 FAT
        // sectors, so the DIFAT chain is in use for every count.
        ASSERT_GT(qFromLittleEndian<quint32>(file->constData() + 0x2C), 109u);
        const CompoundFileReader reader(*file);
        const CompoundFileReader::Entry root = reader.entry(0);
        EXPECT_EQ(root.name, QStringLiteral("Root Entry"));
        EXPECT_EQ(root.type, 5);
        EXPECT_FALSE(root.red);

        // In order the names are sorted by length, then upper-cased; every path down has
        // the same number of black entries and no red entry has a red child.
        QStringList inOrder;
        std::vector<int> blackHeights;
        const std::function<void(quint32, int, bool)> walk
            = [&](quint32 id, int blacks, bool parentRed) {
                  if (id == kNoStream) {
                      // A missing child ends a path; its count of black entries is compared with
                      // the others after the walk.
                      blackHeights.push_back(blacks);
                      return;
                  }
                  const CompoundFileReader::Entry e = reader.entry(id);
                  EXPECT_FALSE(parentRed && e.red) << e.name.toStdString();
                  walk(e.left, blacks + !e.red, e.red);
                  inOrder.append(e.name);
                  // Entry 0 is the root and streams follow in the order they were begun, so entry
                  // id holds stream id - 1.
                  EXPECT_EQ(reader.contents(e), expected[id - 1]) << e.name.toStdString();
                  walk(e.right, blacks + !e.red, e.red);
              };
        walk(root.child, 0, false);
        QStringList sorted = names.mid(0, count);
        // Length decides before spelling, so "Data" comes before "0Table" although its first
        // letter sorts later.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a.toUpper() < b.toUpper();
        });
        EXPECT_EQ(inOrder, sorted);
        EXPECT_EQ(std::count(blackHeights.begin(), blackHeights.end(), blackHeights.front()),
            qsizetype(blackHeights.size()));
        // Asked last, because the flag only covers chains that have been followed by then.
        EXPECT_TRUE(reader.fatIsConsistent());
    }
}
