/*
 * Packs property runs into 512-byte pages that fill from both ends: offsets and entries grow up
 * from the start while records are placed downward from the count byte. A page is closed when the
 * two would meet or its entry limit is reached, and the next begins where its last run ended.
 */
#include "platform/appkit/WordPropertyPages.h"

#include "platform/appkit/LittleEndianBytes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace appkit {

namespace {

constexpr int kPageSize = 512;
constexpr int kCountByte = kPageSize - 1;

struct PageShape {
    int entryBytes; // after each run's offset: the record's word offset (and the paragraph's
                    // height cache, left empty)
    int mostEntries;
};

PageShape shapeOf(PropertyPageKind kind)
{
    // At these limits the table still ends below the count byte: 4 * 102 + 101 = 509 for
    // characters, 4 * 30 + 13 * 29 = 497 for paragraphs.
    return kind == PropertyPageKind::Character ? PageShape { 1, 0x65 } : PageShape { 13, 0x1D };
}

} // namespace

QByteArray BinTable::bytes() const
{
    QByteArray out;
    for (const quint32 offset : offsets)
        appendU32(out, offset);
    for (const quint32 page : pages)
        appendU32(out, page);
    return out;
}

// Each record must fit on a page beside a single entry, or no run could be taken and next would
// not advance.
BinTable appendPropertyPages(QByteArray& file, qsizetype streamStart, PropertyPageKind kind,
    quint32 textStart, const std::vector<PropertyRun>& runs, const std::vector<QByteArray>& records)
{
    const PageShape shape = shapeOf(kind);
    BinTable table;
    quint32 pageStart = textStart;
    size_t next = 0;
    while (next < runs.size()) {
        QByteArray page(kPageSize, '\0');
        std::vector<std::pair<int, int>> placed; // record, byte offset on this page
        std::vector<int> recordOffsets;
        int low = kCountByte;
        const size_t first = next;
        while (next < runs.size() && int(recordOffsets.size()) < shape.mostEntries) {
            const int record = runs[next].property;
            const auto found = std::find_if(placed.begin(), placed.end(),
                [record](const auto& entry) { return entry.first == record; });
            const int entries = int(recordOffsets.size()) + 1;
            int offset = found != placed.end() ? found->second : 0;
            // Rounded down to an even offset because the entry stores half of it in one byte: a
            // 10-byte record on a fresh page goes to 500, stored as 250.
            if (found == placed.end())
                offset = (low - int(records[size_t(record)].size())) & ~1;
            // A shared record takes no new space, so the table only has to stay below the records
            // already placed.
            const int lowest = found != placed.end() ? low : offset;
            if (4 * (entries + 1) + shape.entryBytes * entries > lowest)
                break;
            if (found == placed.end()) {
                const QByteArray& bytes = records[size_t(record)];
                std::memcpy(page.data() + offset, bytes.constData(), size_t(bytes.size()));
                placed.emplace_back(record, offset);
                low = offset;
            }
            recordOffsets.push_back(offset);
            ++next;
        }
        const int entries = int(recordOffsets.size());
        storeU32(page, 0, pageStart);
        for (int i = 0; i < entries; ++i) {
            storeU32(page, 4 * (i + 1), runs[first + size_t(i)].end);
            page[4 * (entries + 1) + shape.entryBytes * i] = char(recordOffsets[size_t(i)] / 2);
        }
        page[kCountByte] = char(entries);
        table.offsets.push_back(pageStart);
        table.pages.push_back(quint32((file.size() - streamStart) / kPageSize));
        file.append(page);
        pageStart = runs[next - 1].end;
    }
    // One more offset than pages; with no runs, textStart alone.
    table.offsets.push_back(pageStart);
    return table;
}

} // namespace appkit
