/*
 * The file grows in a single byte array. build writes the header, then writeDirectory reserves
 * zeroed room for the entries, fills them in place and appends the values that are too large for
 * them. Sub-directories follow the values of their parent and are written by recursion, after
 * their offset has been put into the parent's entry. Positions are kept as indexes, not pointers,
 * because the array may move as it grows. The append and put templates apply the byte order, and
 * the type of their argument decides how many bytes are written.
 */
#pragma once

// Writes small TIFF structures byte by byte for tests: a directory in either byte order,
// classic or BigTIFF, whose entries may point to sub-directories (Exif, GPS). Entries are
// written in tag order (repeated tags in the order given); values that do not fit in an entry
// follow its directory.

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace tifftest {

// Unscoped, so that a value converts to Field's quint16 type without a cast.
enum Type : quint16 {
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    Undefined = 7,
    SRational = 10,
    Long8 = 16,
};

// For a Byte field, non-empty bytes take precedence over values; count and valueBytes must agree
// on this, or the entry would declare a wrong number of values.
struct Field {
    Field(quint16 tag, quint16 type, std::vector<qint64> values = {}, QByteArray bytes = {},
        std::vector<Field> subDirectory = {})
        : tag(tag)
        , type(type)
        , values(std::move(values))
        , bytes(std::move(bytes))
        , subDirectory(std::move(subDirectory))
    {
    }

    quint16 tag;
    quint16 type;
    std::vector<qint64> values; // (S)Rational: numerator, denominator pairs
    QByteArray bytes; // Ascii (without its NUL), Undefined, or Byte values as a string
    std::vector<Field> subDirectory; // non-empty: the entry holds the offset of these entries
};

using Directory = std::vector<Field>;

inline Field shorts(quint16 tag, std::vector<qint64> values)
{
    return { tag, Short, values };
}
inline Field longs(quint16 tag, std::vector<qint64> values)
{
    return { tag, Long, values };
}
// Two numbers make one value: { 300, 1 } is written with a count of 1.
inline Field rationals(quint16 tag, std::vector<qint64> pairs)
{
    return { tag, Rational, pairs };
}
inline Field srationals(quint16 tag, std::vector<qint64> pairs)
{
    return { tag, SRational, pairs };
}
inline Field ascii(quint16 tag, QByteArray text)
{
    return { tag, Ascii, {}, text };
}
inline Field undefined(quint16 tag, QByteArray bytes)
{
    return { tag, Undefined, {}, bytes };
}
// The single 0 gives the entry its count of 1. It is not written itself, since writeDirectory puts
// the offset in its place; with no entries at all, the field is a plain Long of 0.
inline Field subDirectory(quint16 tag, Directory entries)
{
    return { tag, Long, { 0 }, {}, std::move(entries) };
}

struct Layout {
    bool bigEndian = false;
    bool bigTIFF = false;
};

class Writer {
public:
    explicit Writer(Layout layout)
        : layout_(layout)
    {
    }

    QByteArray build(const Directory& first)
    {
        QByteArray out = layout_.bigEndian ? "MM" : "II";
        if (layout_.bigTIFF) {
            append(out, quint16(43));
            append(out, quint16(8));
            append(out, quint16(0));
            // The header is 2 + 2 + 2 + 2 + 8 = 16 bytes long, so the directory follows it
            // directly. In the classic branch it is 2 + 2 + 4 = 8.
            append(out, quint64(16));
        } else {
            append(out, quint16(42));
            append(out, quint32(8));
        }
        writeDirectory(out, first);
        return out;
    }

private:
    qsizetype offsetSize() const { return layout_.bigTIFF ? 8 : 4; }

    // fields is a copy, so sorting leaves the caller's order alone. subDirectories points into
    // that copy, which must therefore stay unchanged after the sort.
    void writeDirectory(QByteArray& out, Directory fields) const
    {
        std::stable_sort(fields.begin(), fields.end(),
            [](const Field& a, const Field& b) { return a.tag < b.tag; });
        const qsizetype entrySize = layout_.bigTIFF ? 20 : 12;
        layout_.bigTIFF ? append(out, quint64(fields.size())) : append(out, quint16(fields.size()));
        const qsizetype entries = out.size();
        // The extra offsetSize() bytes stay zero and serve as the offset of the next directory,
        // where zero means there is none. Ten classic entries reserve 120 + 4 bytes.
        out.append(qsizetype(fields.size()) * entrySize + offsetSize(), '\0');

        std::vector<std::pair<qsizetype, const Field*>> subDirectories;
        for (size_t i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            const qsizetype entry = entries + qsizetype(i) * entrySize;
            const qsizetype field = entry + (layout_.bigTIFF ? 12 : 8);
            put(out, entry, f.tag);
            put(out, entry + 2, f.type);
            layout_.bigTIFF ? put(out, entry + 4, quint64(count(f)))
                            : put(out, entry + 4, quint32(count(f)));
            const QByteArray value = valueBytes(f);
            // Deferred until all entries are filled, so that this directory's own values come
            // before any sub-directory.
            if (!f.subDirectory.empty()) {
                subDirectories.emplace_back(field, &f);
            } else if (value.size() <= offsetSize()) {
                // A short value is placed at the start of the field in either byte order, and the
                // reserved zeros pad the rest.
                out.replace(field, value.size(), value);
            } else {
                putOffset(out, field, appendAligned(out, value));
            }
        }
        for (const auto& [field, f] : subDirectories) {
            // Appending an empty value only pads to an even length and returns the end of the
            // array, which is exactly where the recursive call begins to write.
            putOffset(out, field, appendAligned(out, {}));
            writeDirectory(out, f->subDirectory);
        }
    }

    // Counts values, not bytes: the text "2" counts 2 with its NUL, and a rational pair counts 1.
    static qint64 count(const Field& f)
    {
        switch (f.type) {
        case Ascii:
            return f.bytes.size() + 1;
        case Undefined:
        case Byte:
            return f.bytes.isEmpty() ? qint64(f.values.size()) : f.bytes.size();
        case Rational:
        case SRational:
            return qint64(f.values.size() / 2);
        default:
            return qint64(f.values.size());
        }
    }

    QByteArray valueBytes(const Field& f) const
    {
        if (f.type == Ascii)
            return f.bytes + '\0';
        if (f.type == Undefined || !f.bytes.isEmpty())
            return f.bytes;
        QByteArray value;
        // Types without a branch of their own, rationals included, are written as 32-bit numbers.
        // A negative SRational part keeps its two's complement bits, so -1 becomes 0xFFFFFFFF.
        for (const qint64 v : f.values) {
            if (f.type == Byte)
                value += char(v);
            else if (f.type == Short)
                append(value, quint16(v));
            else if (f.type == Long8)
                append(value, quint64(v));
            else
                append(value, quint32(v));
        }
        return value;
    }

    // Appends at an even offset; returns that offset.
    static qsizetype appendAligned(QByteArray& out, const QByteArray& value)
    {
        // TIFF wants values and directories to begin at even offsets.
        if (out.size() % 2)
            out += '\0';
        const qsizetype at = out.size();
        out += value;
        return at;
    }
    template <typename T> void append(QByteArray& out, T v) const
    {
        out.append(sizeof(T), '\0');
        put(out, out.size() - qsizetype(sizeof(T)), v);
    }
    template <typename T> void put(QByteArray& out, qsizetype at, T v) const
    {
        if (layout_.bigEndian)
            qToBigEndian(v, out.data() + at);
        else
            qToLittleEndian(v, out.data() + at);
    }
    void putOffset(QByteArray& out, qsizetype at, qsizetype offset) const
    {
        layout_.bigTIFF ? put(out, at, quint64(offset)) : put(out, at, quint32(offset));
    }

    Layout layout_;
};

inline QByteArray BuildTIFF(const Directory& first, Layout layout = {})
{
    return Writer(layout).build(first);
}

// Where entry i of the first directory of a classic TIFF begins.
inline qsizetype ClassicEntryOffset(int i)
{
    // Header, entry count, then 12 bytes per entry: entry 2 begins at 8 + 2 + 24 = 34. The index
    // counts entries in tag order, not in the order they were given to BuildTIFF.
    return 8 + 2 + 12 * i;
}

} // namespace tifftest
