/*
 * Builds a compound file in one buffer whose first sector stays blank until the end. The caller
 * appends the streams, which are padded to whole sectors; finish then plans the sector numbers,
 * appends the directory and tables, and writes the header over the blank sector. The plan holds
 * only while the append order matches layoutOf: streams, directory, FAT, DIFAT. Sector numbers
 * start behind the header, so sector n begins at byte (n + 1) * 512.
 */
#include "platform/appkit/CompoundFile.h"

#include "platform/appkit/LittleEndianBytes.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <utility>

namespace appkit {

namespace {

constexpr qsizetype kSectorSize = 512;
constexpr qsizetype kDirectoryEntrySize = 128;
constexpr quint32 kMiniStreamCutoff = 4096;
constexpr qsizetype kLargestStream = 0x7FFFFFFF;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr quint32 kHeaderDifatEntries = 109;
constexpr quint32 kFatEntriesPerSector = kSectorSize / 4;
constexpr quint32 kDifatEntriesPerSector = kFatEntriesPerSector - 1; // the last links on

quint32 sectorsFor(qsizetype bytes)
{
    // Rounds up: 4096 bytes take 8 sectors, 4097 take 9.
    return quint32((bytes + kSectorSize - 1) / kSectorSize);
}

struct Layout {
    std::vector<quint32> streamStart;
    quint32 directoryStart = 0, directorySectors = 0;
    quint32 fatStart = 0, fatSectors = 0;
    quint32 difatStart = 0, difatSectors = 0;
    quint32 total = 0;
};

// Streams first, then the directory, the FAT and the DIFAT; the FAT also maps its own sectors
// and those of the DIFAT, which lists the FAT sectors beyond the header's 109.
Layout layoutOf(const std::vector<quint32>& streamSizes)
{
    Layout layout;
    quint32 next = 0;
    for (const quint32 size : streamSizes) {
        layout.streamStart.push_back(next);
        next += sectorsFor(size);
    }
    layout.directoryStart = next;
    // The extra entry is the root's. Four entries fit a sector, so three streams need one sector
    // and four streams need two.
    layout.directorySectors = sectorsFor(qsizetype(streamSizes.size() + 1) * kDirectoryEntrySize);
    next += layout.directorySectors;
    // The FAT must also cover itself, so its size is found by trial, and the smallest that fits
    // wins. With 128 sectors before it, one FAT sector has 128 entries for 129 sectors, so two are
    // used.
    for (quint32 fat = 1;; ++fat) {
        // The header lists 109 FAT sectors and each DIFAT sector 127 more: 110 to 236 FAT sectors
        // need one DIFAT sector, 237 need two.
        const quint32 difat = fat > kHeaderDifatEntries
            ? (fat - kHeaderDifatEntries + kDifatEntriesPerSector - 1) / kDifatEntriesPerSector
            : 0;
        if (quint64(fat) * kFatEntriesPerSector >= quint64(next) + fat + difat) {
            layout.fatSectors = fat;
            layout.difatSectors = difat;
            break;
        }
    }
    layout.fatStart = next;
    layout.difatStart = next + layout.fatSectors;
    layout.total = layout.difatStart + layout.difatSectors;
    return layout;
}

// Directory siblings form a red-black tree ordered by name length, then by the upper-cased
// names. A tree split at the middle has all its null links on the last two levels; with the
// deepest level red and the others black, every path counts the same black nodes.
struct TreeNode {
    quint32 left = kNoStream, right = kNoStream;
    bool red = false;
};

bool precedes(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].toUpper().unicode(), y = b[i].toUpper().unicode();
        if (x != y)
            return x < y;
    }
    // Equal names must give false, since std::sort requires a strict order.
    return false;
}

struct Tree {
    quint32 root = kNoStream;
    std::vector<TreeNode> nodes; // per stream, whose directory entry is its index + 1
};

Tree treeOf(const QStringList& names)
{
    // Indices are sorted rather than names, so directory entries can stay in stream order while
    // the links follow name order.
    std::vector<size_t> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(),
        [&](size_t a, size_t b) { return precedes(names[qsizetype(a)], names[qsizetype(b)]); });
    Tree tree;
    tree.nodes.resize(order.size());
    std::vector<int> depthOf(order.size());
    int deepest = 0;
    // The lambda takes itself as a parameter in order to recurse. The bounds are signed because
    // high becomes -1 for an empty range. Four sorted names put the second at the root, the first
    // and third below it, and the fourth alone on the deepest level.
    const auto build = [&](auto& self, qsizetype low, qsizetype high, int depth) -> quint32 {
        if (low > high)
            return kNoStream;
        const qsizetype middle = (low + high) / 2;
        const size_t stream = order[size_t(middle)];
        depthOf[stream] = depth;
        deepest = std::max(deepest, depth);
        tree.nodes[stream].left = self(self, low, middle - 1, depth + 1);
        tree.nodes[stream].right = self(self, middle + 1, high, depth + 1);
        return quint32(stream + 1);
    };
    tree.root = build(build, 0, qsizetype(order.size()) - 1, 0);
    // Colours wait until the whole tree is built, when the deepest level is known. A single node
    // stays black, as a root must be.
    for (size_t i = 0; i < order.size(); ++i)
        tree.nodes[i].red = deepest > 0 && depthOf[i] == deepest;
    return tree;
}

void appendClassId(QByteArray& out, const QUuid& id)
{
    appendU32(out, id.data1);
    appendU16(out, id.data2);
    appendU16(out, id.data3);
    out.append(reinterpret_cast<const char*>(id.data4), sizeof id.data4);
}

enum class EntryType : quint8 { Stream = 2, Root = 5 };

struct Entry {
    QString name;
    EntryType type;
    TreeNode node;
    quint32 child = kNoStream;
    QUuid classId;
    quint32 start = kEndOfChain;
    quint32 size = 0;
};

void appendEntry(QByteArray& out, const Entry& entry)
{
    const qsizetype begin = out.size();
    for (const QChar c : entry.name)
        appendU16(out, c.unicode());
    // Fills the fixed 64-byte name field. The limit of 31 units leaves room for the terminating
    // zero.
    out.append(64 - (out.size() - begin), '\0');
    // The length is in bytes and includes the terminator: "Root Entry" gives 22.
    appendU16(out, quint16((entry.name.size() + 1) * 2));
    appendU8(out, quint8(entry.type));
    appendU8(out, entry.node.red ? 0 : 1);
    appendU32(out, entry.node.left);
    appendU32(out, entry.node.right);
    appendU32(out, entry.child);
    appendClassId(out, entry.classId);
    out.append(4 + 8 + 8, '\0'); // state bits, creation and modification times
    appendU32(out, entry.start);
    appendU32(out, entry.size);
    // The high half of the 64-bit size, zero because finish refuses streams above kLargestStream.
    appendU32(out, 0);
}

void appendFreeEntry(QByteArray& out)
{
    // Name, name length, type and colour, 68 bytes in all; type 0 marks the entry as unused. With
    // the three links that makes 80, and zeros fill the rest.
    out.append(64 + 2 + 2, '\0');
    appendU32(out, kNoStream);
    appendU32(out, kNoStream);
    appendU32(out, kNoStream);
    out.append(kDirectoryEntrySize - 80, '\0');
}

QByteArray header(const Layout& layout)
{
    QByteArray out;
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0'); // class id
    appendU16(out, 0x003E); // minor version
    appendU16(out, 0x0003); // major version
    appendU16(out, 0xFFFE); // byte order
    appendU16(out, 9); // sector shift: 512 bytes
    appendU16(out, 6); // mini sector shift: 64 bytes
    out.append(6, '\0');
    appendU32(out, 0); // directory sectors: always 0 in version 3
    appendU32(out, layout.fatSectors);
    appendU32(out, layout.directoryStart);
    appendU32(out, 0); // transaction signature
    appendU32(out, kMiniStreamCutoff);
    appendU32(out, kEndOfChain); // no mini FAT
    appendU32(out, 0);
    appendU32(out, layout.difatSectors ? layout.difatStart : kEndOfChain);
    appendU32(out, layout.difatSectors);
    // The fields above take 76 bytes and these 109 entries 436, exactly the one sector that finish
    // overwrites.
    for (quint32 i = 0; i < kHeaderDifatEntries; ++i)
        appendU32(out, i < layout.fatSectors ? layout.fatStart + i : kFreeSector);
    return out;
}

void appendPadding(QByteArray& out)
{
    // The outer remainder keeps a buffer that already ends on a sector boundary from gaining a
    // whole empty sector.
    out.append((kSectorSize - out.size() % kSectorSize) % kSectorSize, '\0');
}

void appendFat(QByteArray& out, const Layout& layout, const std::vector<quint32>& streamSizes)
{
    // Entries start out free, so those past the last sector of the file need no further step.
    std::vector<quint32> fat(size_t(layout.fatSectors) * kFatEntriesPerSector, kFreeSector);
    const auto chain = [&](quint32 start, quint32 count) {
        // Each entry names the next sector of its chain: three sectors from 5 give 6, 7 and the
        // end mark.
        for (quint32 i = 0; i < count; ++i)
            fat[start + i] = i + 1 < count ? start + i + 1 : kEndOfChain;
    };
    for (size_t i = 0; i < streamSizes.size(); ++i)
        chain(layout.streamStart[i], sectorsFor(streamSizes[i]));
    chain(layout.directoryStart, layout.directorySectors);
    // Table sectors carry markers instead of links, because they are found through the header and
    // the DIFAT.
    std::fill_n(fat.begin() + layout.fatStart, layout.fatSectors, kFatSector);
    std::fill_n(fat.begin() + layout.difatStart, layout.difatSectors, kDifatSector);
    for (const quint32 entry : fat)
        appendU32(out, entry);
}

void appendDifat(QByteArray& out, const Layout& layout)
{
    // Starts behind the FAT sectors listed in the header and runs on across all DIFAT sectors.
    quint32 fatSector = kHeaderDifatEntries;
    for (quint32 sector = 0; sector < layout.difatSectors; ++sector) {
        for (quint32 i = 0; i < kDifatEntriesPerSector; ++i, ++fatSector)
            appendU32(
                out, fatSector < layout.fatSectors ? layout.fatStart + fatSector : kFreeSector);
        appendU32(
            out, sector + 1 < layout.difatSectors ? layout.difatStart + sector + 1 : kEndOfChain);
    }
}

} // namespace

CompoundFileWriter::CompoundFileWriter()
    : file_(kSectorSize, '\0')
{
}

void CompoundFileWriter::beginStream(const QString& name)
{
    // Pads the previous stream first, so that the new start lies on a sector boundary.
    endStream();
    streams_.push_back({ name, file_.size() });
}

void CompoundFileWriter::endStream()
{
    if (streams_.empty())
        return;
    const qsizetype size = file_.size() - streams_.back().start;
    if (size < kMiniStreamCutoff)
        file_.append(kMiniStreamCutoff - size, '\0');
    // Taken after the lengthening but before the sector padding: 100 bytes are recorded as 4096,
    // while 5000 stay 5000 although they occupy 5120.
    streams_.back().size = file_.size() - streams_.back().start;
    appendPadding(file_);
}

std::optional<QByteArray> CompoundFileWriter::finish(const QUuid& rootClass)
{
    endStream();
    QStringList names;
    std::vector<quint32> sizes;
    for (const Stream& stream : streams_) {
        if (stream.size > kLargestStream)
            return std::nullopt;
        names.append(stream.name);
        sizes.push_back(quint32(stream.size));
    }
    const Layout layout = layoutOf(sizes);
    const Tree tree = treeOf(names);
    // One sector more than the plan, for the header, which has no sector number.
    file_.reserve((qsizetype(layout.total) + 1) * kSectorSize);
    // The root must be entry 0, as treeOf numbers the streams from 1. Its child is the top of the
    // tree, through which all the streams are reached.
    appendEntry(file_, { QStringLiteral("Root Entry"), EntryType::Root, {}, tree.root, rootClass });
    for (size_t i = 0; i < streams_.size(); ++i) {
        appendEntry(file_,
            { streams_[i].name, EntryType::Stream, tree.nodes[i], kNoStream, {},
                layout.streamStart[i], sizes[i] });
    }
    // Completes the last directory sector: one stream and the root leave two free entries.
    for (size_t entry = streams_.size() + 1;
         entry < size_t(layout.directorySectors) * (kSectorSize / kDirectoryEntrySize); ++entry)
        appendFreeEntry(file_);
    appendFat(file_, layout, sizes);
    appendDifat(file_, layout);
    const QByteArray start = header(layout);
    // Overwrites in place, so no stream moves.
    std::copy(start.begin(), start.end(), file_.begin());
    streams_.clear();
    // Moves the buffer out without a copy. The blank header sector comes only from the
    // constructor, so each file needs a new writer.
    return std::exchange(file_, QByteArray());
}

} // namespace appkit
