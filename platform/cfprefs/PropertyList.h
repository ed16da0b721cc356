#pragma once

// Property list files and data as QVariant trees: integer = qint64, real = double,
// boolean = bool, string = QString, date = QDateTime (UTC; whole seconds in XML), data =
// QByteArray, array = QVariantList, dictionary = QVariantMap. Every type comes back as the
// type it was written as: an integer 5 stays an integer, a real 5.0 stays a real.
//
// Reading accepts XML and binary property lists and refuses files larger than
// kMaxPropertyListFileSize or nested deeper than kMaxPropertyListDepth. Writing produces XML.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace cfprefs {

constexpr qint64 kMaxPropertyListFileSize = 16 * 1024 * 1024;
constexpr int kMaxPropertyListDepth = 128;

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
