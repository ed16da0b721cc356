/*
 * Builds descriptors, reads their data with coercion and edits lists and records. The readers
 * share one pattern: a one-item list is replaced by its item, then type code and shape are
 * matched, and whatever fits no branch gives nothing. Narrower readers lean on wider ones, toInt32
 * and toBoolean on toInt64, and coerce runs a reader and hands its result to the matching factory.
 * A new conversion therefore belongs in the reader, where coerce picks it up.
 */
#include "platform/appleevents/AEDesc.h"

#include <cmath>
#include <limits>

namespace {

// Long date-times count seconds from the start of 1904, here in UTC so both ends agree.
const QDateTime& epoch1904()
{
    static const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN fails every comparison, which
// is why isfinite is tested first.
std::optional<std::int64_t> roundedToInt64(double value)
{
    // The upper bound is exclusive because 2^63 is one more than an int64 can hold, while -2^63
    // just fits. The largest int64 has no exact double, so it can't serve as the limit; casting a
    // value out of range would be undefined.
    constexpr double limit = 9223372036854775808.0; // 2^63
    const double rounded = std::round(value);
    if (!std::isfinite(rounded) || rounded < -limit || rounded >= limit)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

// Both code and shape must match, since the public constructor pairs any type with any data, and
// typeSInt64 and typeLongDateTime share a shape.
template <typename T> const T* dataOf(const AEDesc& desc, DescType type)
{
    return desc.type() == type ? std::get_if<T>(&desc.value()) : nullptr;
}

// The text of a descriptor of the type, in either form it may be held.
std::optional<QString> textOf(const AEDesc& desc, DescType type)
{
    if (desc.type() != type)
        return std::nullopt;
    if (const auto* text = std::get_if<QString>(&desc.value()))
        return *text;
    if (const auto* text = std::get_if<AEUtf8Text>(&desc.value()))
        return text->toString();
    return std::nullopt;
}

// The pointer leads into the list held by `desc`. The readers call themselves on the item, so
// {{5}} reads as 5, while an empty list or one of two items gives nullptr.
const AEDesc* singleItem(const AEDesc& desc)
{
    const AEDescList& items = desc.items();
    return desc.isList() && items.size() == 1 ? &items.front() : nullptr;
}

} // namespace

AEDesc::AEDesc(DescType type, Value value)
    : type_(type)
    , value_(std::move(value))
{
}

AEDesc AEDesc::boolean(bool value)
{
    return AEDesc(typeBoolean, value);
}

AEDesc AEDesc::int32(std::int32_t value)
{
    return AEDesc(typeSInt32, value);
}

AEDesc AEDesc::int64(std::int64_t value)
{
    return AEDesc(typeSInt64, value);
}

AEDesc AEDesc::real(double value)
{
    return AEDesc(typeIEEE64BitFloatingPoint, value);
}

AEDesc AEDesc::text(const QString& value)
{
    return AEDesc(typeUTF8Text, value);
}

AEDesc AEDesc::enumerated(FourCharCode value)
{
    return AEDesc(typeEnumerated, value);
}

AEDesc AEDesc::typeCode(FourCharCode value)
{
    return AEDesc(typeType, value);
}

AEDesc AEDesc::date(const QDateTime& value)
{
    // secsTo compares instants, so a local time is brought to UTC by itself, and a date before
    // 1904 gives a negative count. Midnight UTC on 2 January 1904 gives 86400.
    return AEDesc(typeLongDateTime, std::int64_t(epoch1904().secsTo(value)));
}

AEDesc AEDesc::fileURL(const QString& posixPath)
{
    return AEDesc(typeFileURL, posixPath);
}

AEDesc AEDesc::alias(const QString& posixPath)
{
    return AEDesc(typeAlias, posixPath);
}

AEDesc AEDesc::list(AEDescList items)
{
    return AEDesc(typeAEList, std::move(items));
}

AEDesc AEDesc::record(AERecordFields fields, DescType type)
{
    AEDesc desc(type, AERecordFields {});
    auto& unique = std::get<AERecordFields>(desc.value_);
    unique.reserve(fields.size());
    // Going through setField keeps the keys unique: a repeated key keeps its first place but takes
    // its last value, so {a:1, b:2, a:3} becomes {a:3, b:2}.
    for (AEKeyDesc& field : fields)
        desc.setField(field.key, std::move(field.desc));
    return desc;
}

std::optional<bool> AEDesc::toBoolean() const
{
    if (const AEDesc* item = singleItem(*this))
        return item->toBoolean();
    if (const bool* value = dataOf<bool>(*this, typeBoolean))
        return *value;
    if (type_ == typeSInt32 || type_ == typeSInt64) {
        const auto number = toInt64();
        // Only 0 and 1 count as booleans; 2, reals and text give nothing.
        if (number == 0 || number == 1)
            return *number == 1;
    }
    return std::nullopt;
}

std::optional<std::int32_t> AEDesc::toInt32() const
{
    // Narrowing from the 64-bit result makes 2147483648 give nothing instead of wrapping round,
    // whether it came as an integer, a real or text.
    const auto number = toInt64();
    if (!number || *number < std::numeric_limits<std::int32_t>::min()
        || *number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

std::optional<std::int64_t> AEDesc::toInt64() const
{
    if (const AEDesc* item = singleItem(*this))
        return item->toInt64();
    if (const auto* value = dataOf<std::int32_t>(*this, typeSInt32))
        return *value;
    if (const auto* value = dataOf<std::int64_t>(*this, typeSInt64))
        return *value;
    if (const auto* value = dataOf<double>(*this, typeIEEE64BitFloatingPoint))
        return roundedToInt64(*value);
    if (const auto value = textOf(*this, typeUTF8Text)) {
        const QString trimmed = value->trimmed();
        bool ok = false;
        // Whole numbers are tried first, because a double would lose digits above 2^53:
        // "9007199254740993" stays exact. Only then is "2.5" read as a real, giving 3.
        const qlonglong whole = trimmed.toLongLong(&ok);
        if (ok)
            return whole;
        const double real = trimmed.toDouble(&ok);
        if (ok)
            return roundedToInt64(real);
    }
    return std::nullopt;
}

std::optional<double> AEDesc::toReal() const
{
    if (const AEDesc* item = singleItem(*this))
        return item->toReal();
    if (const auto* value = dataOf<double>(*this, typeIEEE64BitFloatingPoint))
        return *value;
    if (const auto* value = dataOf<std::int32_t>(*this, typeSInt32))
        return double(*value);
    // Beyond 2^53 in size the result may be the nearest double rather than the exact integer.
    if (const auto* value = dataOf<std::int64_t>(*this, typeSInt64))
        return double(*value);
    if (const auto value = textOf(*this, typeUTF8Text)) {
        bool ok = false;
        const double real = value->trimmed().toDouble(&ok);
        if (ok)
            return real;
    }
    return std::nullopt;
}

std::optional<QString> AEDesc::toText() const
{
    if (const AEDesc* item = singleItem(*this))
        return item->toText();
    if (auto value = textOf(*this, typeUTF8Text))
        return value;
    if (const auto* value = dataOf<std::int32_t>(*this, typeSInt32))
        return QString::number(*value);
    if (const auto* value = dataOf<std::int64_t>(*this, typeSInt64))
        return QString::number(*value);
    // The fewest digits that still read back as the same double, so 0.1 gives "0.1" and 2.0 gives
    // "2".
    if (const auto* value = dataOf<double>(*this, typeIEEE64BitFloatingPoint))
        return QString::number(*value, 'g', QLocale::FloatingPointShortest);
    return std::nullopt;
}

std::optional<FourCharCode> AEDesc::toFourCC() const
{
    if (const AEDesc* item = singleItem(*this))
        return item->toFourCC();
    // Looks at the shape alone, so any type that carries a code answers.
    if (const auto* value = std::get_if<FourCharCode>(&value_))
        return *value;
    return std::nullopt;
}

std::optional<QDateTime> AEDesc::toDate() const
{
    if (const AEDesc* item = singleItem(*this))
        return item->toDate();
    if (const auto* value = dataOf<std::int64_t>(*this, typeLongDateTime))
        return epoch1904().addSecs(*value);
    return std::nullopt;
}

std::optional<QString> AEDesc::toFilePath() const
{
    if (const AEDesc* item = singleItem(*this))
        return item->toFilePath();
    if (auto value = textOf(*this, typeFileURL))
        return value;
    return textOf(*this, typeAlias);
}

std::optional<AEDesc> AEDesc::coerce(DescType type) const
{
    // These two tests precede the unwrapping below, so a one-item list asked for as a list stays a
    // list.
    if (type == typeWildCard || type == type_)
        return *this;
    if (type == typeAEList)
        return isList() ? *this : list({ *this });
    if (const AEDesc* item = singleItem(*this))
        return item->coerce(type);
    const auto made = [](const auto& value, auto factory) -> std::optional<AEDesc> {
        if (!value)
            return std::nullopt;
        return factory(*value);
    };
    switch (type) {
    case typeAERecord:
        // The fields are kept as they are and only the type code changes, so an object specifier
        // becomes a plain record with the same keys.
        if (isRecord())
            return AEDesc(typeAERecord, value_);
        return std::nullopt;
    case typeBoolean:
        return made(toBoolean(), &AEDesc::boolean);
    case typeSInt32:
        return made(toInt32(), &AEDesc::int32);
    case typeSInt64:
        return made(toInt64(), &AEDesc::int64);
    case typeIEEE64BitFloatingPoint:
        return made(toReal(), &AEDesc::real);
    case typeUTF8Text:
        return made(toText(), &AEDesc::text);
    case typeLongDateTime:
        return made(toDate(), &AEDesc::date);
    case typeFileURL:
        return made(toFilePath(), &AEDesc::fileURL);
    case typeAlias:
        return made(toFilePath(), &AEDesc::alias);
    // Enumerations and type codes end here too: neither turns into the other, although toFourCC
    // reads both.
    default:
        return std::nullopt;
    }
}

const AEDescList& AEDesc::items() const
{
    // A shared empty list lets callers loop over any descriptor without testing its shape first.
    static const AEDescList none;
    const auto* items = std::get_if<AEDescList>(&value_);
    return items ? *items : none;
}

void AEDesc::append(AEDesc item)
{
    if (auto* items = std::get_if<AEDescList>(&value_))
        items->push_back(std::move(item));
}

const AERecordFields& AEDesc::fields() const
{
    static const AERecordFields none;
    const auto* fields = std::get_if<AERecordFields>(&value_);
    return fields ? *fields : none;
}

// The pointer leads into this record, and adding a field can move the storage and leave it
// dangling. nullptr means either no such key or no record.
const AEDesc* AEDesc::field(AEKeyword key) const
{
    for (const AEKeyDesc& field : fields()) {
        if (field.key == key)
            return &field.desc;
    }
    return nullptr;
}

void AEDesc::setField(AEKeyword key, AEDesc value)
{
    auto* fields = std::get_if<AERecordFields>(&value_);
    if (!fields)
        return;
    for (AEKeyDesc& field : *fields) {
        if (field.key == key) {
            field.desc = std::move(value);
            return;
        }
    }
    fields->push_back({ key, std::move(value) });
}

// No coercion takes place: an int32 5 differs from an int64 5. Lists and records compare in order,
// so the same fields in another order are unequal.
bool AEDesc::operator==(const AEDesc& other) const
{
    if (type_ != other.type_)
        return false;
    if (value_.index() != other.value_.index()) {
        // A text compares by its characters, whichever form each side holds it in.
        const auto text = textOf(*this, type_);
        // Shapes that differ and are not both text end as unequal, because textOf gives nothing
        // for at least one side.
        return text && text == textOf(other, type_);
    }
    return value_ == other.value_;
}
