#include "platform/appleevents/AECodec.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace ae {

namespace {

enum Shape : std::uint8_t {
    none,
    boolean,
    int32,
    int64,
    real,
    fourCC,
    text,
    bytes,
    list,
    record,
    // Wire only: a list of two or more items of one type and a shape of at least four bytes
    // (int32 to bytes), that type and shape written once, then the items' data alone.
    uniformList,
    shapeCount
};
// Every alternative but the last, texts kept as UTF-8, is the shape of its number.
static_assert(record + 1 == std::variant_size_v<AEDesc::Value> - 1);

bool isUniformItemShape(std::uint8_t shape)
{
    return shape >= int32 && shape <= bytes;
}

// The fewest bytes the data of a uniform list's item takes.
qsizetype leastDataSize(Shape shape)
{
    return shape == int64 || shape == real ? 8 : 4;
}

// Whether data of the shape may stand for a type that requires `required`.
bool fits(const std::optional<Shape>& required, std::uint8_t shape)
{
    return !required || *required == shape || (*required == list && shape == uniformList);
}

std::uint8_t shapeOf(const AEDesc::Value& value)
{
    return std::holds_alternative<AEUtf8Text>(value) ? std::uint8_t(text)
                                                     : std::uint8_t(value.index());
}

// The shape a type of the vocabulary must have; other types may carry any shape.
std::optional<Shape> requiredShape(DescType type)
{
    switch (type) {
    case typeNull:
    case typeObjectBeingExamined:
        return none;
    case typeBoolean:
        return boolean;
    case typeSInt32:
        return int32;
    case typeSInt64:
    case typeLongDateTime:
        return int64;
    case typeIEEE64BitFloatingPoint:
        return real;
    case typeEnumerated:
    case typeType:
    case typeAbsoluteOrdinal:
        return fourCC;
    case typeUTF8Text:
    case typeFileURL:
    case typeAlias:
        return text;
    case typeAEList:
        return list;
    case typeAERecord:
    case typeObjectSpecifier:
    case typeCompDescriptor:
    case typeLogicalDescriptor:
        return record;
    default:
        return std::nullopt;
    }
}

constexpr qsizetype kHeaderSize = 5; // type code and shape
constexpr qsizetype kFieldHeaderSize = 4 + kHeaderSize;
// Storage reserved up front for a count read from the wire; a list that really is longer
// grows as its items arrive, so a false count costs no more than the bytes behind it.
constexpr std::uint32_t kReserveLimit = 65536;
// Bytes reserved at once for writing the rest of a list.
constexpr qsizetype kListReserveLimit = 16 * 1024 * 1024;

bool hasUniqueKeys(const AERecordFields& fields)
{
    if (fields.size() <= 16) {
        for (std::size_t i = 1; i < fields.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (fields[i].key == fields[j].key)
                    return false;
            }
        }
        return true;
    }
    std::vector<AEKeyword> keys;
    keys.reserve(fields.size());
    for (const AEKeyDesc& field : fields)
        keys.push_back(field.key);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

// Writes a descriptor that holds no others, a scalar in one write; false, writing nothing,
// for a list or a record.
struct WriteLeaf {
    wire::Writer& out;
    DescType type;
    std::uint8_t shape;
    bool scalar(std::uint64_t value, int size) const
    {
        out.header(type, shape, value, size);
        return true;
    }
    bool operator()(std::monostate) const { return scalar(0, 0); }
    bool operator()(bool value) const { return scalar(value ? 1 : 0, 1); }
    bool operator()(std::int32_t value) const { return scalar(std::uint32_t(value), 4); }
    bool operator()(std::int64_t value) const { return scalar(std::uint64_t(value), 8); }
    bool operator()(double value) const { return scalar(std::bit_cast<std::uint64_t>(value), 8); }
    bool operator()(FourCharCode value) const { return scalar(value, 4); }
    bool operator()(const QString& value) const
    {
        out.text(value, type, shape);
        return true;
    }
    bool operator()(const QByteArray& value) const
    {
        out.bytes(value, type, shape);
        return true;
    }
    bool operator()(const AEUtf8Text& value) const
    {
        out.bytes(value.bytes(), type, shape);
        return true;
    }
    bool operator()(const AEDescList&) const { return false; }
    bool operator()(const AERecordFields&) const { return false; }
};

bool writeLeaf(wire::Writer& out, const AEDesc& desc)
{
    return std::visit(WriteLeaf { out, desc.type(), shapeOf(desc.value()) }, desc.value());
}

// Whether the list can be written as a uniform list: two or more items of one type holding
// one alternative of a uniform shape.
bool isUniform(const AEDescList& items)
{
    if (items.size() < 2 || !isUniformItemShape(shapeOf(items.front().value())))
        return false;
    const DescType type = items.front().type();
    const std::size_t index = items.front().value().index();
    return std::all_of(items.begin(), items.end(),
        [&](const AEDesc& item) { return item.type() == type && item.value().index() == index; });
}

// Writes the items' data, all of alternative T, with `put`.
template <typename T, typename Put> void putEach(const AEDescList& items, Put put)
{
    for (const AEDesc& item : items)
        put(*std::get_if<T>(&item.value()));
}

// The data of a uniform list's items, whose type and shape went before.
void writeUniformData(wire::Writer& out, const AEDescList& items)
{
    const auto count = qsizetype(items.size());
    switch (items.front().value().index()) {
    case int32:
        out.reserve(4 * count);
        return putEach<std::int32_t>(items, [&](std::int32_t value) { out.u32(value); });
    case fourCC:
        out.reserve(4 * count);
        return putEach<FourCharCode>(items, [&](FourCharCode value) { out.u32(value); });
    case int64:
        out.reserve(8 * count);
        return putEach<std::int64_t>(items, [&](std::int64_t value) { out.u64(value); });
    case real:
        out.reserve(8 * count);
        return putEach<double>(
            items, [&](double value) { out.u64(std::bit_cast<std::uint64_t>(value)); });
    case text:
        return putEach<QString>(items, [&](const QString& value) { out.text(value); });
    case bytes:
        return putEach<QByteArray>(items, [&](const QByteArray& value) { out.bytes(value); });
    default: // texts kept as UTF-8
        return putEach<AEUtf8Text>(
            items, [&](const AEUtf8Text& value) { out.bytes(value.bytes()); });
    }
}

// Writes every item with `write`. The items of a bulk answer are alike: room for all of them,
// at the size of the first with a little to spare, is made at once (up to a bound, should
// the first mislead).
template <typename WriteItem>
void writeItems(wire::Writer& out, const AEDescList& items, WriteItem write)
{
    if (items.empty())
        return;
    const qsizetype before = out.size();
    write(items.front());
    const auto rest = qsizetype(items.size() - 1);
    out.reserve(std::min((out.size() - before) * rest / 8 * 9, kListReserveLimit));
    for (std::size_t i = 1; i < items.size(); ++i)
        write(items[i]);
}

} // namespace

// Decodes straight into the descriptors that hold the result, so that an item of a list is
// made once and never moved.
struct DescDecoding {
    // The shape the last type read must have: the items of a list mostly share their type.
    struct LastType {
        DescType type = typeNull;
        std::optional<Shape> required = requiredShape(typeNull);
    };

    static bool read(wire::Reader& in, int depth, AEDesc& desc, LastType& last)
    {
        std::uint8_t shape = 0;
        if (depth > kMaxNesting || !in.u32(desc.type_) || !in.u8(shape) || shape >= shapeCount)
            return false;
        if (desc.type_ != last.type)
            last = { desc.type_, requiredShape(desc.type_) };
        return fits(last.required, shape) && readValue(in, Shape(shape), depth, desc.value_);
    }

    static bool readValue(wire::Reader& in, Shape shape, int depth, AEDesc::Value& value)
    {
        switch (shape) {
        case none:
            value.emplace<std::monostate>();
            return true;
        case boolean: {
            std::uint8_t byte = 0;
            if (!in.u8(byte) || byte > 1)
                return false;
            value.emplace<bool>(byte == 1);
            return true;
        }
        case int32:
        case fourCC: {
            std::uint32_t word = 0;
            if (!in.u32(word))
                return false;
            if (shape == int32)
                value.emplace<std::int32_t>(std::int32_t(word));
            else
                value.emplace<FourCharCode>(word);
            return true;
        }
        case int64:
        case real: {
            std::uint64_t word = 0;
            if (!in.u64(word))
                return false;
            if (shape == int64)
                value.emplace<std::int64_t>(std::int64_t(word));
            else
                value.emplace<double>(std::bit_cast<double>(word));
            return true;
        }
        case text: {
            if (!in.keepsTexts())
                return in.text(value.emplace<QString>());
            auto kept = in.utf8Text();
            if (!kept)
                return false;
            value.emplace<AEUtf8Text>(std::move(*kept));
            return true;
        }
        case bytes:
            return in.bytes(value.emplace<QByteArray>());
        case list: {
            std::uint32_t count = 0;
            if (!in.u32(count) || count > in.remaining() / kHeaderSize)
                return false;
            auto& items = value.emplace<AEDescList>();
            items.reserve(std::min(count, kReserveLimit));
            LastType last;
            for (std::uint32_t i = 0; i < count; ++i) {
                if (!read(in, depth + 1, items.emplace_back(), last))
                    return false;
            }
            return true;
        }
        case uniformList: {
            std::uint32_t count = 0;
            DescType type = 0;
            std::uint8_t shape = 0;
            if (depth >= kMaxNesting || !in.u32(count) || !in.u32(type) || !in.u8(shape)
                || count < 2 || !isUniformItemShape(shape) || !fits(requiredShape(type), shape)
                || count > in.remaining() / leastDataSize(Shape(shape)))
                return false;
            auto& items = value.emplace<AEDescList>();
            items.reserve(std::min(count, kReserveLimit));
            for (std::uint32_t i = 0; i < count; ++i) {
                AEDesc& item = items.emplace_back();
                item.type_ = type;
                if (!readValue(in, Shape(shape), depth + 1, item.value_))
                    return false;
            }
            return true;
        }
        case record: {
            std::uint32_t count = 0;
            if (!in.u32(count) || count > in.remaining() / kFieldHeaderSize)
                return false;
            auto& fields = value.emplace<AERecordFields>();
            fields.reserve(std::min(count, kReserveLimit));
            LastType last;
            for (std::uint32_t i = 0; i < count; ++i) {
                AEKeyDesc& field = fields.emplace_back();
                if (!in.u32(field.key) || !read(in, depth + 1, field.desc, last))
                    return false;
            }
            return hasUniqueKeys(fields);
        }
        case shapeCount:
            break;
        }
        return false;
    }
};

void writeDesc(wire::Writer& out, const AEDesc& desc)
{
    if (writeLeaf(out, desc))
        return;
    if (const auto* items = std::get_if<AEDescList>(&desc.value())) {
        if (isUniform(*items)) {
            out.header(desc.type(), uniformList, std::uint32_t(items->size()), 4);
            out.header(items->front().type(), shapeOf(items->front().value()), 0, 0);
            writeUniformData(out, *items);
            return;
        }
        out.header(desc.type(), list, std::uint32_t(items->size()), 4);
        writeItems(out, *items, [&out](const AEDesc& item) {
            if (!writeLeaf(out, item))
                writeDesc(out, item);
        });
        return;
    }
    const AERecordFields& fields = desc.fields();
    out.header(desc.type(), record, std::uint32_t(fields.size()), 4);
    for (const AEKeyDesc& field : fields) {
        out.u32(field.key);
        writeDesc(out, field.desc);
    }
}

bool readDesc(wire::Reader& reader, AEDesc& desc, int depth)
{
    DescDecoding::LastType last;
    return DescDecoding::read(reader, depth, desc, last);
}

QByteArray encodeDesc(const AEDesc& desc)
{
    QByteArray bytes;
    wire::Writer writer(bytes, std::numeric_limits<qsizetype>::max());
    writeDesc(writer, desc);
    writer.finish();
    bytes.squeeze();
    return bytes;
}

std::optional<AEDesc> decodeDesc(const QByteArray& bytes)
{
    wire::Reader reader(bytes);
    AEDesc desc;
    if (!readDesc(reader, desc) || reader.remaining() != 0)
        return std::nullopt;
    return desc;
}

} // namespace ae
