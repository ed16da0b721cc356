/*
 * Builds small TIFF and binary EPS files in memory, byte by byte, for tests of the file readers. A
 * shared writer appends numbers in the chosen byte order, and the offsets are worked out from the
 * sizes of the parts before them. The parts must therefore be appended in exactly the order the
 * offsets assume.
 */
#include "carbon/common/tests/PictureFileFixtures.h"

#include <QtEndian>

#include <vector>

namespace carbon::test {

namespace {

class Writer {
public:
    explicit Writer(bool bigEndian)
        : bigEndian_(bigEndian)
    {
    }
    // The type decides how many bytes are written, so callers name it: a plain 42 would take four.
    template <class T> void put(T value)
    {
        char bytes[sizeof(T)];
        if (bigEndian_)
            qToBigEndian(value, bytes);
        else
            qToLittleEndian(value, bytes);
        data.append(bytes, qsizetype(sizeof(T)));
    }
    QByteArray data;

private:
    bool bigEndian_;
};

struct Entry {
    std::uint16_t tag;
    std::uint16_t type; // 3 short, 5 rational
    std::uint32_t value;
};

} // namespace

QByteArray TIFFBytes(const TIFFFixture& fixture)
{
    // Width and height are always there. The optional tags follow in rising order, as TIFF
    // requires.
    std::vector<Entry> entries { { 256, 3, 8 }, { 257, 3, 8 } };
    if (fixture.compression)
        entries.push_back({ 259, 3, *fixture.compression });
    if (fixture.photometric)
        entries.push_back({ 262, 3, *fixture.photometric });
    if (fixture.yResolution)
        entries.push_back({ 283, 5, 0 });
    if (fixture.unit)
        entries.push_back({ 296, 3, *fixture.unit });
    Writer out(fixture.bigEndian);
    out.data = fixture.bigEndian ? "MM" : "II";
    out.put<std::uint16_t>(42);
    out.put<std::uint32_t>(8);
    out.put<std::uint16_t>(std::uint16_t(entries.size()));
    // The fraction follows header, count, entries and next-directory offset: with six entries 8 +
    // 2 + 72 + 4 = 86.
    const std::uint32_t rational = std::uint32_t(8 + 2 + 12 * entries.size() + 4);
    // Must not exceed the number of entries, since the loop indexes them.
    const int written = fixture.entriesWritten.value_or(int(entries.size()));
    for (int i = 0; i < written; ++i) {
        const Entry& entry = entries[std::size_t(i)];
        out.put<std::uint16_t>(entry.tag);
        out.put<std::uint16_t>(entry.type);
        out.put<std::uint32_t>(1);
        if (entry.type == 3) {
            out.put<std::uint16_t>(std::uint16_t(entry.value));
            // A short fills the first half of the four-byte value field in either byte order.
            out.put<std::uint16_t>(0);
        } else {
            out.put<std::uint32_t>(rational);
        }
    }
    if (written < int(entries.size()))
        return out.data;
    // Zero means no further directory.
    out.put<std::uint32_t>(0);
    if (fixture.yResolution) {
        out.put<std::uint32_t>(fixture.yResolution->first);
        out.put<std::uint32_t>(fixture.yResolution->second);
    }
    return out.data;
}

QByteArray BinaryEPS(const QByteArray& postScript)
{
    // Has a bounding box of its own, so a reader that ignores the header's offsets gets the wrong
    // one.
    const QByteArray preview = "MM preview, not the PostScript: %%BoundingBox: 0 0 1 1\n";
    Writer out(false);
    out.data = QByteArray("\xC5\xD0\xD3\xC6", 4);
    // The header takes 4 + 6 * 4 + 2 = 30 bytes, and the PostScript starts after it and the
    // preview.
    out.put<std::uint32_t>(std::uint32_t(30 + preview.size()));
    out.put<std::uint32_t>(std::uint32_t(postScript.size()));
    out.put<std::uint32_t>(0);
    out.put<std::uint32_t>(0);
    out.put<std::uint32_t>(30);
    out.put<std::uint32_t>(std::uint32_t(preview.size()));
    out.put<std::uint16_t>(0xFFFF);
    return out.data + preview + postScript;
}

} // namespace carbon::test
