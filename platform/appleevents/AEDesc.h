#pragma once

// The descriptor: a type code and the data it holds. Lists hold descriptors; records (and the
// record-shaped object specifiers, comparisons and logical terms) hold keyed descriptors in
// insertion order with unique keys. Values are copied, never shared between descriptors, but
// for the bytes of texts that arrived as UTF-8, which nothing changes.

#include "platform/appleevents/AEDataModel.h"
#include "platform/appleevents/AEUtf8Text.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class AEDesc;
struct AEKeyDesc;
namespace ae {
struct DescDecoding;
}
using AEDescList = std::vector<AEDesc>;
using AERecordFields = std::vector<AEKeyDesc>;

class AEDesc {
public:
    // What a descriptor holds; the order of the alternatives is the shape number on the wire.
    // Text is held as a string or, when it arrived in a large frame, as its UTF-8 bytes (the
    // last alternative, text on the wire); a descriptor reads and compares alike either way.
    using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double,
        FourCharCode, QString, QByteArray, AEDescList, AERecordFields, AEUtf8Text>;

    AEDesc() = default; // typeNull, no data
    // Any type with any data, for types the factories below do not make ('kpid', 'exmn' …).
    AEDesc(DescType type, Value value);

    static AEDesc boolean(bool value);
    static AEDesc int32(std::int32_t value);
    static AEDesc int64(std::int64_t value);
    static AEDesc real(double value);
    static AEDesc text(const QString& value);
    static AEDesc enumerated(FourCharCode value);
    static AEDesc typeCode(FourCharCode value);
    static AEDesc date(const QDateTime& value); // kept to the second
    static AEDesc fileURL(const QString& posixPath);
    static AEDesc alias(const QString& posixPath);
    static AEDesc list(AEDescList items = {});
    // Later duplicates of a key replace the earlier field.
    static AEDesc record(AERecordFields fields = {}, DescType type = typeAERecord);

    DescType type() const { return type_; }
    const Value& value() const { return value_; }
    bool isNull() const { return type_ == typeNull; }
    bool isList() const { return std::holds_alternative<AEDescList>(value_); }
    bool isRecord() const { return std::holds_alternative<AERecordFields>(value_); }

    // The value read as the type asked for, coerced as the Apple Event Manager does: integers
    // and reals into each other (reals rounded to the nearest integer, nothing when out of
    // range), numbers and text into each other, and a one-item list as its item.
    std::optional<bool> toBoolean() const;
    std::optional<std::int32_t> toInt32() const;
    std::optional<std::int64_t> toInt64() const;
    std::optional<double> toReal() const;
    std::optional<QString> toText() const;
    std::optional<FourCharCode> toFourCC() const; // enumerations, type codes, ordinals
    std::optional<QDateTime> toDate() const;
    std::optional<QString> toFilePath() const; // file URLs and aliases
    // The descriptor as the type asked for: the scalar types above, typeAEList (anything that
    // is not a list becomes its one item), typeAERecord (any record-shaped descriptor),
    // typeFileURL and typeAlias into each other; typeWildCard keeps the descriptor as it is.
    std::optional<AEDesc> coerce(DescType type) const;

    // Lists: the items (none for a descriptor that is not a list) and adding one at the end.
    const AEDescList& items() const;
    void append(AEDesc item); // ignored unless this is a list

    // Records: the fields (none for a descriptor that is not record-shaped), one by key, and
    // setting one (replacing the field with that key, else adding it at the end).
    const AERecordFields& fields() const;
    const AEDesc* field(AEKeyword key) const;
    void setField(AEKeyword key, AEDesc value); // ignored unless this is record-shaped

    bool operator==(const AEDesc& other) const;

private:
    friend struct ae::DescDecoding; // fills decoded descriptors in place

    DescType type_ = typeNull;
    Value value_;
};

struct AEKeyDesc {
    AEKeyword key = 0;
    AEDesc desc;
    bool operator==(const AEKeyDesc&) const = default;
};
