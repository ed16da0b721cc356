/*
 * Collects the byte order, the TIFF variant and a few tags from the first directory of a seekable
 * device. The first bytes settle the byte order and the classic or BigTIFF field widths, and a
 * Reader built from them applies both to the directory and its values. readDirectory walks the
 * entries in batches and hands each to take, which decodes the value its tag calls for. The walk
 * stops as soon as the optional fields are all filled. An unreadable value costs just its own
 * field, while a bad header or an entry count outside the data fails the whole read.
 */
#include "platform/imageio/TIFFHeader.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace imageio {

namespace {

enum Tag : quint16 {
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometricInterpretation = 262,
    kSamplesPerPixel = 277,
    kXResolution = 282,
    kYResolution = 283,
    kResolutionUnit = 296,
};

enum FieldType : quint16 {
    kByte = 1,
    kShort = 3,
    kLong = 4,
    kRational = 5,
    kLong8 = 16,
};

// A real directory holds a few dozen entries; a hostile count is bounded by the file size
// and by the most a classic directory can hold.
constexpr quint64 kMaxEntries = 65535;
// Batches keep memory small whatever count the file declares: a block is at most 64 * 20 = 1280
// bytes.
constexpr quint64 kEntriesPerRead = 64;

// Holds the device by reference, so the device must outlive it. The size is taken once, at
// construction, and the bounds checks rely on that value.
class Reader {
public:
    Reader(QIODevice& device, bool bigEndian, bool bigTIFF)
        : device_(device)
        , size_(quint64(std::max<qint64>(device.size(), 0)))
        , bigEndian_(bigEndian)
        , bigTIFF_(bigTIFF)
    {
    }

    quint64 size() const { return size_; }
    bool bigTIFF() const { return bigTIFF_; }
    quint64 offsetSize() const { return bigTIFF_ ? 8 : 4; }
    quint64 countSize() const { return bigTIFF_ ? 8 : 2; }
    quint64 entrySize() const { return bigTIFF_ ? 20 : 12; }

    // Exactly length bytes at offset, or nothing when they lie (partly) outside the file.
    std::optional<QByteArray> bytes(quint64 offset, quint64 length) const
    {
        // The order of the tests matters: once offset <= size_ is known, the subtraction cannot
        // wrap, whereas offset + length could with 64-bit values from the file. For size 100,
        // offset 90 and length 20, 20 > 10 refuses the read.
        if (offset > size_ || length > size_ - offset)
            return std::nullopt;
        if (!device_.seek(qint64(offset)))
            return std::nullopt;
        QByteArray data = device_.read(qint64(length));
        // A device may deliver less than asked, and callers index into the result without checking
        // its size again.
        if (quint64(data.size()) != length)
            return std::nullopt;
        return data;
    }

    quint16 u16(const char* p) const
    {
        return bigEndian_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    }
    quint32 u32(const char* p) const
    {
        return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }
    quint64 u64(const char* p) const
    {
        return bigEndian_ ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p);
    }
    quint64 offsetAt(const char* p) const { return bigTIFF_ ? u64(p) : u32(p); }

private:
    QIODevice& device_;
    quint64 size_;
    bool bigEndian_;
    bool bigTIFF_;
};

// valueField points into the block that readDirectory holds, so an Entry is valid only as long as
// that block.
struct Entry {
    quint16 tag = 0;
    quint16 type = 0;
    quint64 count = 0;
    const char* valueField = nullptr; // offsetSize() bytes: the value itself or its offset
};

// Zero marks a type this reader does not decode; firstValueBytes tests for it before dividing by
// the size.
quint64 typeSize(quint16 type)
{
    switch (type) {
    case kByte:
        return 1;
    case kShort:
        return 2;
    case kLong:
        return 4;
    case kRational:
    case kLong8:
        return 8;
    default:
        return 0;
    }
}

// The bytes of the entry's first value: inside the value field when all values fit there,
// else at the offset the field holds, provided that every value lies inside the file.
std::optional<QByteArray> firstValueBytes(const Reader& reader, const Entry& entry)
{
    const quint64 size = typeSize(entry.type);
    if (size == 0 || entry.count == 0)
        return std::nullopt;
    // Dividing avoids the overflow that count * size could have. Three shorts in a classic file
    // exceed 4 / 2 = 2 and lie at an offset, but fit a BigTIFF field, where 8 / 2 = 4. A classic
    // rational never fits, since 4 / 8 = 0.
    if (entry.count <= reader.offsetSize() / size)
        return QByteArray(entry.valueField, qsizetype(size));
    const quint64 offset = reader.offsetAt(entry.valueField);
    // The whole array must fit even though one value is read, so an absurd count makes the entry
    // unreadable.
    if (offset > reader.size() || entry.count > (reader.size() - offset) / size)
        return std::nullopt;
    return reader.bytes(offset, size);
}

// Accepts any of the four integer types for a tag, since writers may store a width as a short or a
// long. A rational has a size but ends in the default branch.
std::optional<quint64> unsignedValue(const Reader& reader, const Entry& entry)
{
    const std::optional<QByteArray> bytes = firstValueBytes(reader, entry);
    if (!bytes)
        return std::nullopt;
    const char* p = bytes->constData();
    switch (entry.type) {
    case kByte:
        return quint8(p[0]);
    case kShort:
        return reader.u16(p);
    case kLong:
        return reader.u32(p);
    case kLong8:
        return reader.u64(p);
    default:
        return std::nullopt;
    }
}

// A value too large for T is dropped, not truncated: 0x10002 cast to quint16 would pass for a
// plausible 2.
template <typename T> std::optional<T> narrowValue(const Reader& reader, const Entry& entry)
{
    const std::optional<quint64> value = unsignedValue(reader, entry);
    if (!value || *value > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(*value);
}

std::optional<TIFFRational> rationalValue(const Reader& reader, const Entry& entry)
{
    if (entry.type != kRational)
        return std::nullopt;
    const std::optional<QByteArray> bytes = firstValueBytes(reader, entry);
    if (!bytes)
        return std::nullopt;
    return TIFFRational { reader.u32(bytes->constData()), reader.u32(bytes->constData() + 4) };
}

// read runs only while the field is empty. When it fails it returns an empty optional, so a later
// entry with the same tag can still fill the field.
template <typename T, typename Read> void fill(std::optional<T>& field, Read read)
{
    if (!field)
        field = read();
}

// A tag's first entry with a readable value wins.
void take(const Reader& reader, const Entry& e, TIFFHeader& h)
{
    auto u16 = [&] { return narrowValue<quint16>(reader, e); };
    auto u32 = [&] { return narrowValue<quint32>(reader, e); };
    auto rational = [&] { return rationalValue(reader, e); };
    switch (e.tag) {
    case kImageWidth:
        return fill(h.width, u32);
    case kImageLength:
        return fill(h.height, u32);
    case kBitsPerSample:
        return fill(h.bitsPerSample, u16);
    case kCompression:
        return fill(h.compression, u16);
    case kPhotometricInterpretation:
        return fill(h.photometricInterpretation, u16);
    case kSamplesPerPixel:
        return fill(h.samplesPerPixel, u16);
    case kXResolution:
        return fill(h.xResolution, rational);
    case kYResolution:
        return fill(h.yResolution, rational);
    case kResolutionUnit:
        return fill(h.resolutionUnit, u16);
    default:
        return;
    }
}

// If one of these tags is absent or unreadable this stays false, and the walk goes on through the
// remaining entries.
bool complete(const TIFFHeader& h)
{
    return h.width && h.height && h.bitsPerSample && h.compression && h.photometricInterpretation
        && h.samplesPerPixel && h.xResolution && h.yResolution && h.resolutionUnit;
}

// False when the directory's entry count lies outside the file.
bool readDirectory(const Reader& reader, quint64 offset, TIFFHeader& header)
{
    // This sum may wrap for a huge BigTIFF offset, but it is used only after bytes() has shown
    // that the count lies inside the file. From then on first <= size(), so the subtraction below
    // cannot wrap either.
    const quint64 first = offset + reader.countSize();
    const std::optional<QByteArray> countBytes = reader.bytes(offset, reader.countSize());
    if (!countBytes)
        return false;
    const quint64 declared = reader.bigTIFF() ? reader.u64(countBytes->constData())
                                              : reader.u16(countBytes->constData());
    // Only whole entries count: in a classic file of 100 bytes with its directory at 8, (100 - 10)
    // / 12 = 7 entries fit.
    const quint64 fitting = (reader.size() - first) / reader.entrySize();
    const quint64 entries = std::min({ declared, fitting, kMaxEntries });

    for (quint64 start = 0; start < entries; start += kEntriesPerRead) {
        const quint64 batch = std::min(kEntriesPerRead, entries - start);
        const std::optional<QByteArray> block
            = reader.bytes(first + start * reader.entrySize(), batch * reader.entrySize());
        // A failed read ends the walk but keeps the fields found so far.
        if (!block)
            return true;
        for (quint64 i = 0; i < batch; ++i) {
            const char* p = block->constData() + i * reader.entrySize();
            Entry e;
            e.tag = reader.u16(p);
            e.type = reader.u16(p + 2);
            // An entry is tag (2 bytes), type (2), count (4 or 8) and value field (4 or 8), which
            // makes 12 bytes in a classic file and 20 in BigTIFF.
            e.count = reader.bigTIFF() ? reader.u64(p + 4) : reader.u32(p + 4);
            e.valueField = p + (reader.bigTIFF() ? 12 : 8);
            take(reader, e, header);
            if (complete(header))
                return true;
        }
    }
    return true;
}

} // namespace

std::optional<TIFFHeader> ReadTIFFHeader(QIODevice& device)
{
    if (!device.isReadable() || device.isSequential() || !device.seek(0))
        return std::nullopt;
    // Sixteen bytes cover the BigTIFF header. A classic header needs only eight, so a shorter
    // result is refused later, and only for BigTIFF.
    const QByteArray head = device.read(16);
    if (head.size() < 8)
        return std::nullopt;
    TIFFHeader header;
    if (head.startsWith("MM"))
        header.bigEndian = true;
    else if (!head.startsWith("II"))
        return std::nullopt;

    // The variant is unknown until the magic number is read. The probe may assume classic because
    // it is used for u16 alone, which depends just on the byte order.
    const Reader probe(device, header.bigEndian, false);
    const quint16 magic = probe.u16(head.constData() + 2);
    if (magic == 43) {
        // A BigTIFF header states its offset size, which must be 8, followed by a zero word.
        if (head.size() < 16 || probe.u16(head.constData() + 4) != 8
            || probe.u16(head.constData() + 6) != 0)
            return std::nullopt;
        header.bigTIFF = true;
    } else if (magic != 42) {
        return std::nullopt;
    }

    const Reader reader(device, header.bigEndian, header.bigTIFF);
    const quint64 headerSize = header.bigTIFF ? 16 : 8;
    const quint64 directory = reader.offsetAt(head.constData() + (header.bigTIFF ? 8 : 4));
    // A directory inside the header would read the header as entries (and its own offset).
    if (directory < headerSize || !readDirectory(reader, directory, header))
        return std::nullopt;
    return header;
}

std::optional<TIFFHeader> ReadTIFFHeader(const QString& path)
{
    QFile file(path);
    // Unbuffered keeps QFile from reading ahead of the small ranges requested here.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    return ReadTIFFHeader(file);
}

} // namespace imageio
