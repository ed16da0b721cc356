#pragma once

// Property list files and data as QVariant trees: integer = qint64, real = double,
// boolean = bool, string = QString, date = QDateTime (UTC; whole seconds in XML), data =
// QByteArray, array = QVariantList, dictionary = QVariantMap. Every type comes back as the
// type it was written as: an integer 5 stays an integer, a real 5.0 stays a real.
//
// Reading accepts XML and binary property lists and refuses files larger than
// kMaxPropertyListFileSize, nested deeper than kMaxPropertyListDepth, or holding (once the
// objects a binary list shares are expanded) more than kMaxPropertyListValues values or
// kMaxPropertyListExpandedBytes bytes. Writing produces XML.
//
// A value read that has no form to write back (a binary list's UTF-16 text holding U+0000)
// stands in the tree as an UnwritableValue, so that the reader's schema takes it as a value
// of the wrong type; withoutUnwritableValues leaves them out before the tree is written.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace cfprefs {

constexpr qint64 kMaxPropertyListFileSize = 16 * 1024 * 1024;
constexpr int kMaxPropertyListDepth = 128;
// Far beyond a preference file or an Info.plist (a few hundred values).
constexpr qint64 kMaxPropertyListValues = 1 << 16;
// Texts and data, with an allowance per value, once shared objects are expanded.
constexpr qint64 kMaxPropertyListExpandedBytes = 32 * 1024 * 1024;

struct UnwritableValue {
    QString reason;

    bool operator==(const UnwritableValue&) const = default;
};

bool isUnwritableValue(const QVariant& value);

// The tree without the dictionary entries and array items that hold an UnwritableValue, at
// any depth; nothing when the root is one.
std::optional<QVariant> withoutUnwritableValues(const QVariant& tree);

// The root value of the file, or nothing (with the reason in error) when the file is missing,
// not a regular file, unreadable, too large or not a valid property list.
std::optional<QVariant> readPropertyListFile(const QString& path, QString* error = nullptr);

// Writes the value as an XML property list, atomically: a temporary file in the same folder,
// flushed to disk, then renamed over the target, so readers see the old file or the new one.
// False (with the reason in error) when the value cannot be represented or the write fails;
// the old file is then left untouched.
bool writePropertyListFile(const QString& path, const QVariant& root, QString* error = nullptr);

// The XML form of the value; empty (with the reason in error) when a value inside has no
// property list form (an unsupported type, a text holding NUL, a date out of range, an
// unsigned integer above the signed range, nesting too deep).
QByteArray toXMLPropertyList(const QVariant& root, QString* error = nullptr);

// The value held by XML or binary property list bytes, or nothing with the reason in error.
std::optional<QVariant> fromPropertyListData(const QByteArray& data, QString* error);

// The QVariant types that are a property list integer (ULongLong above the signed range has
// no property list form) and a property list real.
bool isIntegerValueType(int typeId);
bool isRealValueType(int typeId);

} // namespace cfprefs

Q_DECLARE_METATYPE(cfprefs::UnwritableValue)
