/*
 * Checks the structure of XML and binary property lists on the raw bytes, building no tree, and
 * returns a reason for refusal or nothing when the data passes. The XML check is one forward scan
 * that matches tags on a stack while counting elements and container depth. The binary check reads
 * the trailer, then walks the object graph from the top object with its own stack, measuring
 * depth, values and bytes as if shared objects were written out at each reference. Bounds are
 * tested before the reads that depend on them, so the order of the checks matters.
 */
#include "platform/cfprefs/PropertyListShape.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cfprefs {

namespace {

// The slash is included so that a self-closing tag such as <array/> yields the name "array".
bool isNameEnd(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Index just past the first occurrence of terminator at or after from, or -1.
qsizetype skipPast(QByteArrayView data, qsizetype from, QByteArrayView terminator)
{
    const qsizetype at = data.indexOf(terminator, from);
    return at < 0 ? -1 : at + terminator.size();
}

// Index just past the '>' closing a start tag, skipping quoted attribute values, or -1.
qsizetype skipStartTag(QByteArrayView data, qsizetype from)
{
    // Holds the quote character that opened the value, so the other kind of quote, or a '>',
    // inside it is passed over as plain text.
    char quote = 0;
    for (qsizetype i = from; i < data.size(); ++i) {
        const char c = data[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return -1;
}

// A document type declaration may carry an internal subset in brackets.
qsizetype skipDoctype(QByteArrayView data, qsizetype from)
{
    for (qsizetype i = from; i < data.size(); ++i) {
        if (data[i] == '>')
            return i + 1;
        // Declarations in the subset contain '>' themselves, so the search moves to the closing
        // bracket first and takes the '>' after it.
        if (data[i] == '[') {
            const qsizetype close = data.indexOf(']', i);
            return close < 0 ? -1 : skipPast(data, close, ">");
        }
    }
    return -1;
}

bool isContainer(QByteArrayView name)
{
    return name == "array" || name == "dict";
}

} // namespace

std::optional<QString> checkXMLPropertyListShape(
    QByteArrayView data, const PropertyListShapeLimits& limits)
{
    // Names of the elements still open, innermost last, as views into data rather than copies.
    std::vector<QByteArrayView> open;
    // Counts open array and dict elements alone: inside <plist><array><dict> it is 2, while the
    // stack holds 3 names.
    int containerDepth = 0;
    qint64 elements = 0;
    bool rootSeen = false;
    qsizetype pos = 0;
    // Ends with pos at -1 when no '<' is left. A break inside leaves pos at the markup that has no
    // end, which is how the test after the loop tells the two apart.
    while ((pos = data.indexOf('<', pos)) >= 0) {
        const QByteArrayView rest = data.sliced(pos);
        qsizetype next = -1;
        if (rest.startsWith("<?")) {
            next = skipPast(data, pos + 2, "?>");
        } else if (rest.startsWith("<!--")) {
            // Comments and CDATA sections are tested before the plain "<!" case, which would match
            // them too. Their contents are skipped whole, so a '<' inside is not taken for a tag.
            next = skipPast(data, pos + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            next = skipPast(data, pos + 9, "]]>");
        } else if (rest.startsWith("<!")) {
            next = skipDoctype(data, pos + 2);
        } else if (rest.startsWith("</")) {
            next = skipPast(data, pos + 2, ">");
            if (next < 0)
                break;
            // next is just past the '>'. For </dict> at pos 10, next is 17 and the slice is 4
            // bytes from 12. Trimming allows for </dict >.
            const QByteArrayView name = data.sliced(pos + 2, next - 1 - (pos + 2)).trimmed();
            if (open.empty() || open.back() != name)
                return QStringLiteral("mismatched closing tag");
            // Lowered after the name has matched, so it pairs with the increment made at the
            // opening tag and cannot fall below zero.
            if (isContainer(name))
                --containerDepth;
            open.pop_back();
        } else {
            qsizetype nameEnd = pos + 1;
            while (nameEnd < data.size() && !isNameEnd(data[nameEnd]))
                ++nameEnd;
            const QByteArrayView name = data.sliced(pos + 1, nameEnd - (pos + 1));
            next = skipStartTag(data, nameEnd);
            if (next < 0)
                break;
            const bool selfClosing = data[next - 2] == '/';
            if (open.empty()) {
                if (rootSeen || name != "plist")
                    return QStringLiteral("the document does not hold exactly one plist element");
                rootSeen = true;
            }
            // Each start tag counts, including plist and key:
            // <plist><dict><key>a</key><true/></dict></plist> makes 4.
            if (++elements > limits.maxNodes)
                return QStringLiteral("too many values");
            if (!selfClosing) {
                if (isContainer(name) && ++containerDepth > limits.maxDepth)
                    return QStringLiteral("nested too deeply");
                // A self-closing element has no closing tag to pop it, so it is counted but not
                // pushed.
                open.push_back(name);
            }
        }
        if (next < 0)
            break;
        pos = next;
    }
    if (pos >= 0)
        return QStringLiteral("unterminated markup");
    if (!rootSeen)
        return QStringLiteral("no plist element");
    if (!open.empty())
        return QStringLiteral("unclosed element (truncated file?)");
    return std::nullopt;
}

namespace {

constexpr qsizetype kTrailerSize = 32;

// The caller must keep at + size within the data and size at 8 or less. Bytes 0x01 0x02 give 258.
// The cast to an unsigned byte stops a signed char from being sign-extended over the higher bits.
std::uint64_t readBigEndian(QByteArrayView data, qsizetype at, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | std::uint8_t(data[at + i]);
    return value;
}

struct BinaryLayout {
    QByteArrayView data;
    int offsetSize = 0;
    int refSize = 0;
    std::uint64_t objectCount = 0;
    std::uint64_t topObject = 0;
    std::uint64_t offsetTable = 0;

    // Needs object below objectCount. With the table at 100 and 2-byte offsets, object 3 is read
    // from bytes 106 and 107.
    std::uint64_t offsetOf(std::uint64_t object) const
    {
        return readBigEndian(data, qsizetype(offsetTable + object * offsetSize), offsetSize);
    }
};

// The length an object's marker at offset gives (its low nibble, or for 0xF the integer
// object that follows), with contentAt set to where the contents start; nothing when it does
// not fit before the offset table.
std::optional<std::uint64_t> objectLength(
    const BinaryLayout& layout, std::uint64_t offset, std::uint64_t& contentAt)
{
    const std::uint64_t end = layout.offsetTable;
    std::uint64_t length = std::uint8_t(layout.data[qsizetype(offset)]) & 0x0F;
    contentAt = offset + 1;
    if (length != 0x0F)
        return length;
    if (contentAt >= end)
        return std::nullopt;
    const std::uint8_t lengthMarker = std::uint8_t(layout.data[qsizetype(contentAt)]);
    // The low nibble is a power of two: bytes 5F 11 01 00 at offset 8 give a 2-byte length of 256,
    // with contents at 12. Whether the contents themselves fit is left to the caller.
    const int lengthBytes = 1 << (lengthMarker & 0x0F);
    if ((lengthMarker >> 4) != 0x1 || lengthBytes > 8 || contentAt + 1 + lengthBytes > end)
        return std::nullopt;
    length = readBigEndian(layout.data, qsizetype(contentAt + 1), lengthBytes);
    contentAt += 1 + lengthBytes;
    return length;
}

// Dictionary keys must be texts without NUL characters, which the parser cannot hold.
bool isUsableKey(const BinaryLayout& layout, std::uint64_t object)
{
    const std::uint64_t offset = layout.offsetOf(object);
    if (offset < 8 || offset >= layout.offsetTable)
        return false;
    const int type = std::uint8_t(layout.data[qsizetype(offset)]) >> 4;
    std::uint64_t at = 0;
    const std::optional<std::uint64_t> length = objectLength(layout, offset, at);
    // Bytes per character unit, or 0 for a type that is not a text. The length is compared by
    // division, since multiplying a huge length by the unit could wrap.
    const int unit = type == 0x5 ? 1 : type == 0x6 ? 2 : 0;
    if (!unit || !length || *length > (layout.offsetTable - at) / unit)
        return false;
    for (std::uint64_t i = 0; i < *length; ++i) {
        // Compares whole units, because a UTF-16 letter such as 0x0041 contains a zero byte
        // without being NUL.
        if (readBigEndian(layout.data, qsizetype(at + i * unit), unit) == 0)
            return false;
    }
    return true;
}

// For a dictionary, children holds the key references first and then as many value references.
struct ObjectRefs {
    bool container = false;
    std::vector<std::uint64_t> children;
    qint64 ownBytes = kBytesPerValue; // what the object adds by itself to the expanded tree
};

// The bytes a scalar object of the type adds to the expanded tree, besides kBytesPerValue.
qint64 scalarBytes(const BinaryLayout& layout, int type, std::uint64_t offset)
{
    std::uint64_t contentAt = 0;
    switch (type) {
    case 0x4: // data
    case 0x5: // ASCII text
    case 0x6: { // UTF-16 text, up to 3 bytes of UTF-8 a unit
        const std::optional<std::uint64_t> length = objectLength(layout, offset, contentAt);
        // A length beyond the file is refused by the parser; counted, it exceeds any limit.
        const std::uint64_t units = std::min<std::uint64_t>(length.value_or(0), 1ULL << 40);
        return qint64(type == 0x6 ? units * 3 : units);
    }
    default:
        return 8;
    }
}

// The references held by a container object; none for a scalar. Sets error when the object
// does not fit in the file.
ObjectRefs refsOf(const BinaryLayout& layout, std::uint64_t object, std::optional<QString>& error)
{
    const std::uint64_t offset = layout.offsetOf(object);
    const std::uint64_t end = layout.offsetTable;
    if (offset < 8 || offset >= end) {
        error = QStringLiteral("object offset out of bounds");
        return {};
    }
    const int type = std::uint8_t(layout.data[qsizetype(offset)]) >> 4;
    if (type != 0xA && type != 0xB && type != 0xC && type != 0xD)
        return { false, {}, kBytesPerValue + scalarBytes(layout, type, offset) };
    std::uint64_t refsAt = 0;
    const std::optional<std::uint64_t> count = objectLength(layout, offset, refsAt);
    if (!count) {
        error = QStringLiteral("malformed container count");
        return {};
    }
    const std::uint64_t refs = type == 0xD ? *count * 2 : *count;
    // Doubling a huge count can wrap, for example 2^63 to 0, so the count is tested by itself as
    // well. This must come before the vector below is sized from refs.
    if (*count > end || refs > (end - refsAt) / std::uint64_t(layout.refSize)) {
        error = QStringLiteral("container references out of bounds");
        return {};
    }
    ObjectRefs result { true, std::vector<std::uint64_t>(refs), kBytesPerValue + qint64(refs) * 8 };
    for (std::uint64_t i = 0; i < refs; ++i) {
        const std::uint64_t child
            = readBigEndian(layout.data, qsizetype(refsAt + i * layout.refSize), layout.refSize);
        // Children index the per-object vectors of the walk, so each one must be below
        // objectCount.
        if (child >= layout.objectCount) {
            error = QStringLiteral("object reference out of bounds");
            return {};
        }
        if (type == 0xD && i < *count && !isUsableKey(layout, child)) {
            error = QStringLiteral("dictionary key is not a text");
            return {};
        }
        result.children[i] = child;
    }
    return result;
}

} // namespace

std::optional<QString> checkBinaryPropertyListShape(
    QByteArrayView data, const PropertyListShapeLimits& limits)
{
    if (data.size() < 8 + kTrailerSize || !data.startsWith("bplist00"))
        return QStringLiteral("not a binary property list");
    const qsizetype trailer = data.size() - kTrailerSize;
    BinaryLayout layout;
    layout.data = data;
    layout.offsetSize = std::uint8_t(data[trailer + 6]);
    layout.refSize = std::uint8_t(data[trailer + 7]);
    layout.objectCount = readBigEndian(data, trailer + 8, 8);
    layout.topObject = readBigEndian(data, trailer + 16, 8);
    layout.offsetTable = readBigEndian(data, trailer + 24, 8);
    // Both sizes must be known to be 1 to 8 before the division below and before they are used as
    // read widths.
    const bool sizesValid = layout.offsetSize >= 1 && layout.offsetSize <= 8 && layout.refSize >= 1
        && layout.refSize <= 8;
    // The offset table must fit between its start and the trailer: with the trailer at 200, the
    // table at 150 and 2-byte offsets, at most 25 objects pass. This also bounds the vectors
    // allocated next.
    if (!sizesValid || layout.objectCount == 0 || layout.topObject >= layout.objectCount
        || layout.offsetTable < 8 || layout.offsetTable > std::uint64_t(trailer)
        || layout.objectCount > (std::uint64_t(trailer) - layout.offsetTable) / layout.offsetSize)
        return QStringLiteral("malformed trailer");

    // Depth-first walk over the object graph, each object's subtree measured once.
    enum class State : std::uint8_t { Unvisited, OnPath, Done };
    std::vector<State> state(layout.objectCount, State::Unvisited);
    std::vector<int> depth(layout.objectCount, 0);
    std::vector<qint64> nodes(layout.objectCount, 0);
    std::vector<qint64> bytes(layout.objectCount, 0);
    // next is the index of the child to visit next, so the walk resumes there after finishing a
    // subtree.
    struct Frame {
        std::uint64_t object;
        ObjectRefs refs;
        std::size_t next = 0;
    };
    std::vector<Frame> path;
    std::optional<QString> error;
    auto enter = [&](std::uint64_t object) {
        state[object] = State::OnPath;
        path.push_back({ object, refsOf(layout, object, error) });
    };
    enter(layout.topObject);
    // After an error the top frame has empty references and would look like a finished scalar, so
    // the loop stops at once.
    while (!path.empty() && !error) {
        Frame& frame = path.back();
        const std::vector<std::uint64_t>& children = frame.refs.children;
        if (frame.next < children.size()) {
            const std::uint64_t child = children[frame.next++];
            // A child still on the path is an ancestor or the object itself. One that is Done is
            // merely shared, and its measurements are reused.
            if (state[child] == State::OnPath)
                return QStringLiteral("object graph has a cycle");
            if (state[child] == State::Unvisited) {
                // Keeps the stack bounded while going down. With 128 containers on the path one
                // more object may enter, since it may be a scalar; a container there is refused by
                // the depth check below.
                if (int(path.size()) > limits.maxDepth)
                    return QStringLiteral("nested too deeply");
                // Pushing may move the frames in memory, so frame and children must not be used
                // after this call.
                enter(child);
            }
            continue;
        }
        int childDepth = 0;
        qint64 size = 1;
        qint64 expanded = std::min(frame.refs.ownBytes, limits.maxExpandedBytes + 1);
        // A child is added once per reference, so an array naming the same scalar twice counts 3
        // values. Sums are capped at one above the limit: arrays that each name the next one twice
        // double at every level, and 64 levels would otherwise overflow.
        for (std::uint64_t child : children) {
            childDepth = std::max(childDepth, depth[child]);
            size = std::min(size + nodes[child], limits.maxNodes + 1);
            expanded = std::min(expanded + bytes[child], limits.maxExpandedBytes + 1);
        }
        // A scalar has depth 0, and a container is one deeper than its deepest child.
        depth[frame.object] = childDepth + (frame.refs.container ? 1 : 0);
        nodes[frame.object] = size;
        bytes[frame.object] = expanded;
        if (depth[frame.object] > limits.maxDepth)
            return QStringLiteral("nested too deeply");
        if (size > limits.maxNodes)
            return QStringLiteral("too many values");
        if (expanded > limits.maxExpandedBytes)
            return QStringLiteral("expands to too many bytes");
        state[frame.object] = State::Done;
        // Comes last, because frame and children refer to the element removed here.
        path.pop_back();
    }
    return error;
}

} // namespace cfprefs
