/*
 * Interprets a flat preference record through a table of fields, each with an offset, type,
 * element count, defaults and a rule. PrefBytes gives typed access to single fields, and its
 * accessors go through place, which finds the bytes and checks bounds. The three functions at the
 * end walk the whole table: one writes defaults, one forces integer fields back within their
 * rules, and one reports the first field that breaks its rule. Integers are stored little-endian
 * whatever the host's byte order.
 */
#include "carbon/common/PreferenceLayout.h"

#include "platform/carbon/PascalString.h"

#include <algorithm>
#include <cstring>

namespace carbon {

namespace {

constexpr std::size_t kStoredNameBytes = 63;
constexpr std::size_t kStoredNameAt = 6; // the name's length byte in a file specification

// Relies on the enumeration listing the integer types first, with u32 the last of them.
bool isInteger(PrefType type)
{
    return type <= PrefType::u32;
}

bool isSigned(PrefType type)
{
    return type == PrefType::i16 || type == PrefType::i32;
}

// For integer types only: a wider type would shift past 64 bits.
std::int64_t decode(const std::uint8_t* at, PrefType type)
{
    const std::size_t size = PrefTypeSize(type);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t(at[i]) << (8 * i);
    // Sign extension by subtraction: the i16 bytes FE FF read as 65534, have bit 15 set, and
    // become 65534 - 65536 = -2.
    const std::uint64_t sign = std::uint64_t(1) << (8 * size - 1);
    if (isSigned(type) && (value & sign))
        return std::int64_t(value) - std::int64_t(sign << 1);
    return std::int64_t(value);
}

// Keeps only the low bytes that fit the type, without a range check: 300 stored as u8 becomes 44.
// Negative values come out in two's complement, so -2 as i16 is FE FF.
void encode(std::uint8_t* at, PrefType type, std::int64_t value)
{
    for (std::size_t i = 0; i < PrefTypeSize(type); ++i)
        at[i] = std::uint8_t(std::uint64_t(value) >> (8 * i));
}

// An element of the record's field; null when it lies outside the record.
const std::uint8_t* elementIn(
    std::span<const std::uint8_t> record, const PrefField& field, std::size_t element)
{
    const std::size_t at = field.elementOffset(element);
    return at + PrefTypeSize(field.type) <= record.size() ? record.data() + at : nullptr;
}

// Gives 0 for an element outside the record and for a field that is not an integer.
std::int64_t integerIn(
    std::span<const std::uint8_t> record, const PrefField& field, std::size_t element)
{
    const std::uint8_t* at = elementIn(record, field, element);
    return at && isInteger(field.type) ? decode(at, field.type) : 0;
}

bool keeps(const PrefRule& rule, std::int64_t value)
{
    switch (rule.kind) {
    case PrefRule::Kind::range:
        return value >= rule.low && value <= rule.high;
    case PrefRule::Kind::oneOf:
        return std::find(rule.values.begin(), rule.values.end(), value) != rule.values.end();
    // The kinds that do not test single values let each one pass.
    default:
        return true;
    }
}

// The elements a rule holds for: all, or as many as the field's count field counts.
std::size_t ruledElements(
    const PrefLayout& layout, std::span<const std::uint8_t> record, const PrefField& field)
{
    if (!field.countedBy)
        return field.count;
    const PrefField* counter = layout.field(*field.countedBy);
    const std::int64_t counted = counter ? integerIn(record, *counter, 0) : 0;
    // The count comes from the record itself and may be nonsense, so it is bounded: for a field of
    // 8 elements, a stored 12 gives 8 and -1 gives 0. A counter missing from the layout also gives
    // 0, and then no element is ruled.
    return std::size_t(std::clamp<std::int64_t>(counted, 0, field.count));
}

bool plausible(
    const PrefLayout& layout, std::span<const std::uint8_t> record, const PrefField& field)
{
    const PrefRule& rule = field.rule;
    if (rule.kind == PrefRule::Kind::none)
        return true;
    // Here low and high are not a range but two minimum extents: low for the fourth element minus
    // the second, high for the third minus the first. Elements 10, 20, 310, 420 have extents 400
    // and 300. Elements beyond the record count as 0.
    if (rule.kind == PrefRule::Kind::extent) {
        const auto e = [&](std::size_t n) { return integerIn(record, field, n); };
        return e(3) - e(1) >= rule.low && e(2) - e(0) >= rule.high;
    }
    const std::size_t elements = ruledElements(layout, record, field);
    for (std::size_t element = 0; element < elements; ++element) {
        const std::uint8_t* at = elementIn(record, field, element);
        // A ruled element that the record is too short to hold makes the field implausible.
        if (!at)
            return false;
        // A stored name is judged by its length byte alone: 63 passes, 64 does not.
        if (rule.kind == PrefRule::Kind::storedName ? at[kStoredNameAt] > kStoredNameBytes
                                                    : !keeps(rule, decode(at, field.type)))
            return false;
    }
    return true;
}

} // namespace

// Size of one element in the record; the bounds checks and the default spacing of elements both
// depend on it.
std::size_t PrefTypeSize(PrefType type)
{
    switch (type) {
    case PrefType::u8:
        return 1;
    case PrefType::i16:
    case PrefType::u16:
        return 2;
    case PrefType::i32:
    case PrefType::u32:
        return 4;
    case PrefType::shortcut:
        return sizeof(keyinforec);
    case PrefType::str255:
        return 256;
    case PrefType::fileSpec:
        return kStoredFSSpecSize;
    }
    return 0;
}

std::size_t PrefField::elementOffset(std::size_t element) const
{
    // A stride of 0 means the elements are packed. For an i16 field at offset 100, element 3 is at
    // 106 when packed and at 124 with a stride of 8.
    return offset + element * (stride ? stride : PrefTypeSize(type));
}

// The offset just past the last element; count must be at least 1, as the subtraction would
// otherwise leave the field.
std::size_t PrefField::end() const
{
    return elementOffset(count - 1) + PrefTypeSize(type);
}

// The first match wins if an item is listed twice. The pointer refers into the layout's own
// fields.
const PrefField* PrefLayout::field(PrefItem item) const
{
    const auto found = std::find_if(
        fields.begin(), fields.end(), [item](const PrefField& f) { return f.item == item; });
    return found == fields.end() ? nullptr : &*found;
}

PrefBytes::PrefBytes(const PrefLayout& layout, std::span<std::uint8_t> bytes, std::size_t start)
    : layout_(layout)
    , bytes_(bytes)
    , start_(start)
{
}

// The bytes may be a window that begins at start_ in the record: with start_ 20, a field at offset
// 24 is found at index 4. An empty span means an unknown item, an element past the count or a
// field not wholly in the window. type may then be unset, so callers test for emptiness first.
std::span<std::uint8_t> PrefBytes::place(PrefItem item, std::size_t element, PrefType* type) const
{
    const PrefField* field = layout_.field(item);
    if (!field || element >= field->count)
        return {};
    *type = field->type;
    const std::size_t at = field->elementOffset(element);
    const std::size_t size = PrefTypeSize(field->type);
    // The first test must come first, because the unsigned subtraction would wrap for a field
    // before the window.
    if (at < start_ || at - start_ + size > bytes_.size())
        return {};
    return bytes_.subspan(at - start_, size);
}

// A result of 0 can be a stored 0, an absent field or one of another type.
std::int64_t PrefBytes::integer(PrefItem item, std::size_t element) const
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, element, &type);
    return !at.empty() && isInteger(type) ? decode(at.data(), type) : 0;
}

// Does nothing for an absent field or one that is not an integer; the value is cut to the field's
// width as in encode.
void PrefBytes::setInteger(PrefItem item, std::int64_t value, std::size_t element)
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, element, &type);
    if (!at.empty() && isInteger(type))
        encode(at.data(), type, value);
}

keyinforec PrefBytes::shortcut() const
{
    keyinforec key {};
    PrefType type {};
    const std::span<std::uint8_t> at = place(PrefItem::shortcut, 0, &type);
    // Copied as raw bytes, since the field need not be aligned for the structure; its members keep
    // the host's byte order.
    if (!at.empty() && type == PrefType::shortcut)
        std::memcpy(&key, at.data(), sizeof key);
    return key;
}

void PrefBytes::setShortcut(const keyinforec& key)
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(PrefItem::shortcut, 0, &type);
    if (!at.empty() && type == PrefType::shortcut)
        std::memcpy(at.data(), &key, sizeof key);
}

FSSpec PrefBytes::fileSpec(PrefItem item, std::size_t element) const
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, element, &type);
    if (at.empty() || type != PrefType::fileSpec)
        return {};
    // The fixed-size span needs exactly kStoredFSSpecSize bytes, which the type test guarantees,
    // since place sizes its span by type.
    return LoadFSSpec(std::span<const unsigned char, kStoredFSSpecSize>(at.data(), at.size()));
}

bool PrefBytes::setFileSpec(PrefItem item, const FSSpec& spec, std::size_t element)
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, element, &type);
    // A specification whose name would not be stored whole is refused before anything is written,
    // so the old one remains.
    if (at.empty() || type != PrefType::fileSpec || !spec.storedNameIsWhole())
        return false;
    StoreFSSpec(spec, std::span<unsigned char, kStoredFSSpecSize>(at.data(), at.size()));
    return true;
}

std::string PrefBytes::pascalText(PrefItem item) const
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, 0, &type);
    if (at.empty() || type != PrefType::str255)
        return {};
    // The first byte is the length, at most 255, so the text stays within the 256 bytes of the
    // field. The bytes are returned without conversion.
    return std::string(reinterpret_cast<const char*>(at.data()) + 1, at[0]);
}

void PrefBytes::setPascalText(PrefItem item, std::string_view bytes)
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, 0, &type);
    if (at.empty() || type != PrefType::str255)
        return;
    // Longer text is cut to what the length byte can count; bytes after a shorter text keep their
    // old contents.
    const std::size_t length = std::min<std::size_t>(bytes.size(), 255);
    at[0] = std::uint8_t(length);
    std::memcpy(at.data() + 1, bytes.data(), length);
}

QString PrefBytes::text(PrefItem item, std::size_t element) const
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, element, &type);
    return !at.empty() && type == PrefType::str255 ? PascalToQString(at.data()) : QString();
}

bool PrefBytes::setText(PrefItem item, const QString& text, std::size_t element)
{
    PrefType type {};
    const std::span<std::uint8_t> at = place(item, element, &type);
    // The type is tested before the conversion, so a field of another type is never written to.
    return !at.empty() && type == PrefType::str255 && QStringToPascal(text, at.data(), 255);
}

// Fields without a default keep the bytes they had, so the caller decides what the record holds
// beforehand.
void LoadLayoutDefaults(const PrefLayout& layout, std::span<std::uint8_t> record)
{
    PrefBytes bytes(layout, record);
    for (const PrefField& field : layout.fields) {
        if (field.type == PrefType::shortcut) {
            if (layout.defaultShortcut)
                bytes.setShortcut(layout.defaultShortcut());
        } else if (field.type == PrefType::str255 && field.text && field.end() <= record.size()) {
            // Only the first element gets the text, and only if the whole field fits in the
            // record.
            SetPascalBytes(record.data() + field.offset, *field.text, 255);
        } else if (!field.defaults.empty()) {
            // The last default repeats for the remaining elements: defaults 1, 5 over four
            // elements give 1, 5, 5, 5.
            for (std::size_t element = 0; element < field.count; ++element)
                bytes.setInteger(field.item,
                    field.defaults[std::min(element, field.defaults.size() - 1)], element);
        }
    }
}

void ClampLayoutFields(const PrefLayout& layout, std::span<std::uint8_t> record)
{
    for (const PrefField& field : layout.fields) {
        const PrefRule& rule = field.rule;
        if (!isInteger(field.type)
            || (rule.kind != PrefRule::Kind::range && rule.kind != PrefRule::Kind::oneOf))
            continue;
        // Fields are handled in layout order, so a counter listed before the field it counts has
        // already been corrected here. Elements past the count are left alone.
        const std::size_t elements = ruledElements(layout, record, field);
        for (std::size_t element = 0; element < elements; ++element) {
            if (!elementIn(record, field, element))
                break;
            // elementIn returns a read-only pointer, so the writable one is computed again from
            // the same offset.
            std::uint8_t* at = record.data() + field.elementOffset(element);
            const std::int64_t value = decode(at, field.type);
            if (keeps(rule, value))
                continue;
            // A range moves the value to its nearer bound: with 0 to 6, 9 becomes 6. A value
            // outside a set has no nearest choice, so it takes the element's default, or the first
            // allowed value if the field has no defaults.
            if (rule.kind == PrefRule::Kind::range)
                encode(at, field.type, std::clamp(value, rule.low, rule.high));
            else if (!field.defaults.empty())
                encode(
                    at, field.type, field.defaults[std::min(element, field.defaults.size() - 1)]);
            else if (!rule.values.empty())
                encode(at, field.type, rule.values.front());
        }
    }
}

// Changes nothing in the record; the answer follows layout order, and an empty one means that each
// field passed.
std::optional<PrefItem> FirstImplausibleField(
    const PrefLayout& layout, std::span<const std::uint8_t> record)
{
    for (const PrefField& field : layout.fields) {
        if (!plausible(layout, record, field))
            return field.item;
    }
    return std::nullopt;
}

} // namespace carbon
